#pragma once

#include <QDialog>

class BookPageComponents;
class HolderLink;
class QCheckBox;
class QStackedWidget;
class QVBoxLayout;

// The compact book page's list chooser: the user's reading lists in a scrolling column with a
// check box each, at most one chosen; "Save" adds the page's book to the chosen list; "+ Add New"
// leads to the creation of a list. The choice lives in the page, so it is there again next time.
class ReadingListChoiceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReadingListChoiceDialog(BookPageComponents* page);

    QCheckBox* checkBox(int index) const;
    void save();
    void addNew();

private:
    void rebuild();

    BookPageComponents* m_page;
    HolderLink* m_link;
    QVBoxLayout* m_names;
    QStackedWidget* m_saveStack;
};
