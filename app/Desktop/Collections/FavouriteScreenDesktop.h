#pragma once

#include "Components/ThemedPage.h"

#include "Model/GetFavoriteItemModel.h"

#include <QPointer>

#include <vector>

#include <qcoro/qcorotask.h>

class CardGrid;
class AppBarDesktop;
class CustomProgressIndicatorDesktop;
class CustomReadingListDesktopDrawer;
class DesktopFavouriteCustomButtons;
class FavoriteItemProvider;
class FavouriteComponentDesktop;
class HomeProvider;
class QLabel;
class QStackedWidget;

// The Favorites tab: the user's favourites as a grid of cards, with a search over title, author
// and ISBN, a Book / Article / All filter, the reading-list drawer and the empty panel. The list
// is reloaded each time the tab becomes fully visible.
class FavouriteScreenDesktop : public ThemedPage {
    Q_OBJECT
public:
    explicit FavouriteScreenDesktop(QWidget* parent = nullptr);

    enum class Content { Spinner, Message, SearchGrid, BrowseGrid, EmptyPanel };
    Content content() const { return m_shown; }
    QString message() const;
    bool isLoading() const { return m_isLoading; }
    CardGrid* grid() const { return m_grid; }
    AppBarDesktop* header() const { return m_header; }
    DesktopFavouriteCustomButtons* filterRow() const { return m_filter; }
    CustomReadingListDesktopDrawer* drawer() const { return m_drawer; }
    // The search field's action.
    void submitSearch(const QString& text);
    // Reloads the favourites (as a full appearance does).
    QCoro::Task<> reload();
    // A tap on grid cell i outside the card's controls.
    void tapCell(int index);

protected:
    void windowResized() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool attach();
    void rebuild();

    bool m_isLoading = true;
    QPointer<HomeProvider> m_home;
    QPointer<FavoriteItemProvider> m_favourites;
    DesktopFavouriteCustomButtons* m_filter;
    AppBarDesktop* m_header;
    QStackedWidget* m_content;
    CustomProgressIndicatorDesktop* m_spinner;
    QLabel* m_message;
    CardGrid* m_grid;
    FavouriteComponentDesktop* m_empty;
    CustomReadingListDesktopDrawer* m_drawer;
    Content m_shown = Content::Spinner;
    std::vector<Model::GetFavoriteItemModel> m_cellRecords; // the records the cells show
    QString m_gridKey; // what the grid holds, to build it again only when that changes
};
