#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

// The choice of a book page's reading-list chooser: at most one of the user's lists, its name and
// the saving flag. It lasts as long as the page, so the chooser shows it again next time.
class ReadingListChoice : public QObject {
    Q_OBJECT
public:
    // The page finds the holders and the language of the toasts.
    explicit ReadingListChoice(QWidget* page);

    std::optional<int> chosenList() const { return m_chosenList; }
    QString chosenListName() const { return m_chosenListName; }
    bool isSaving() const { return m_saving; }
    // A tap on the box of list `index`: chooses it alone, or clears the choice when it is chosen.
    void toggle(int index);
    // "Save": "Enter a Title" without a choice; a book the chosen list holds already is not sent
    // again (a toast says so and the dialog stays); otherwise, saving meanwhile, `beforeAdding`
    // runs, the book is added to the chosen list and the dialog closes.
    QCoro::Task<> save(qint64 bookId, QPointer<QDialog> dialog, std::function<void()> beforeAdding = {});
    // A check box and the list's name, bound to this choice; `changed` runs after each tap.
    QWidget* entry(int index, const QString& shownName, std::function<void()> changed, QWidget* parent);

Q_SIGNALS:
    void savingChanged();

private:
    QWidget* m_page;
    std::optional<int> m_chosenList;
    QString m_chosenListName;
    bool m_saving = false;
};
