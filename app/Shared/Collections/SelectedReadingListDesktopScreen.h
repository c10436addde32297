#pragma once

#include "Components/ThemedPage.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace Model {
struct TargetSources;
}

class CardGrid;
class CustomProgressIndicatorDesktop;
class CustomReadingListText;
class FavoriteItemProvider;
class QDialog;
class QLabel;
class QStackedWidget;
class ReadingListProvider;

// One reading list: its name with "Remove List", and a grid of its books, one cell per book of
// each entry. The entries load each time the screen becomes fully visible; a tap on a book opens
// its page over the whole window.
class SelectedReadingListDesktopScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit SelectedReadingListDesktopScreen(QString listName, QWidget* parent = nullptr);

    QString listName() const { return m_listName; }
    bool isLoading() const { return m_loading; }
    CardGrid* grid() const { return m_grid; }
    bool showsEmptyText() const;
    // Loads the entries (as a full appearance does).
    QCoro::Task<> load();
    // The remove confirmation ("Remove" deletes the list; this screen closes when the backend took
    // it, and stays with the failure toast otherwise).
    QDialog* showRemovePopup();
    // A tap on cell i (one cell per book of the list), outside the card's own controls.
    void tapCell(int index);

protected:
    // The compact look (SelectedReadingListComponent).
    SelectedReadingListDesktopScreen(QString listName, bool compact, QWidget* parent);
    void windowResized() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    // The compact card of a book of the list, in the given cell (the compact look's cards).
    QWidget* compactCard(const Model::TargetSources* item, int cell);

    QString m_listName;
    bool m_compact;
    bool m_loading = true;
    QPointer<ReadingListProvider> m_lists;
    QPointer<FavoriteItemProvider> m_favourites;
    QLabel* m_name;
    QLabel* m_remove;
    QStackedWidget* m_content;
    CustomProgressIndicatorDesktop* m_spinner;
    CustomReadingListText* m_empty;
    CardGrid* m_grid;
};
