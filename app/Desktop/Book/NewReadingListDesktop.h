#pragma once

#include <QDialog>

#include <optional>
#include <qcoro/qcorotask.h>

class QLineEdit;
class QStackedWidget;
class QGridLayout;
class QWidget;

// The creation of a reading list from the book page's chooser: the user's server bookshelf is
// reloaded first (a spinner meanwhile, "Something went wrong" when it fails); then a name and one
// book of the bookshelf make the new list.
class NewReadingListDesktop : public QDialog {
    Q_OBJECT
public:
    explicit NewReadingListDesktop(QWidget* page);

    QLineEdit* nameField() const { return m_name; }
    // The chosen book: a tap chooses it alone, a second tap clears the choice.
    void toggleBook(int index);
    std::optional<int> chosenBook() const { return m_chosen; }
    // "Save": checks the name and the choice, then creates the list and closes.
    void save();
    // 0 loading, 1 failed, 2 the form.
    int shownState() const;

private:
    QCoro::Task<> load();
    void buildForm();

    QStackedWidget* m_stack;
    QLineEdit* m_name;
    QGridLayout* m_books;
    QStackedWidget* m_saveStack;
    std::optional<int> m_chosen;
    bool m_saving = false;
};
