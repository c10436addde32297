#pragma once

#include <QDialog>

class BookPageScreenDesktop;
class HolderLink;
class QCheckBox;
class QGridLayout;
class QScrollArea;
class SpinnerSlot;

// The book page's reading-list chooser: the user's reading lists with a check box each, at most
// one chosen; "Save" adds the page's item to the chosen list; "+ Add New List" leads to the
// creation of a list. The choice lives in the page, so it is there again next time. A tap outside
// it closes it (show it with show()).
class ReadingListChooserDesktop : public QDialog {
    Q_OBJECT
public:
    explicit ReadingListChooserDesktop(BookPageScreenDesktop* page);

    QCheckBox* checkBox(int index) const;
    // The names scroll here once they need more height than the window leaves them.
    QScrollArea* namesArea() const { return m_names; }
    void save();
    void addNewList();

private:
    void rebuild();

    BookPageScreenDesktop* m_page;
    HolderLink* m_link;
    QGridLayout* m_grid;
    QScrollArea* m_names;
    SpinnerSlot* m_saveSlot = nullptr;
};
