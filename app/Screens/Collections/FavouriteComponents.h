#pragma once

#include "Components/SizedWidget.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <vector>

class CustomAppBar;
class CustomTextField;
class FavouriteCustomButtons;
class FavoriteWidgetForEmptyScreen;
class HolderLink;
class LazyGrid;
class QLabel;
class QLineEdit;
class QStackedWidget;

// The compact favourites: the top bar, a catalogue search field, the Book / Article / All
// buttons and the content, which shows, in this order of precedence, the large spinner while the
// favourites reload, the catalogue results while the field holds text, the spinner while the
// favourites holder works, the favourites of the chosen kind, and otherwise the empty panel. The
// favourites reload each time the page becomes fully visible, unless the tab's own rule sends the
// user through the start again.
class FavouriteComponents : public SizedWidget {
    Q_OBJECT
public:
    enum class Content { Spinner, Results, Favourites, EmptyText, EmptyPanel };

    explicit FavouriteComponents(QWidget* parent = nullptr);

    CustomAppBar* appBar() const { return m_appBar; }
    QLineEdit* searchField() const;
    FavouriteCustomButtons* filterButtons() const { return m_buttons; }
    FavoriteWidgetForEmptyScreen* emptyPanel() const { return m_emptyPanel; }
    bool isLoading() const { return m_isLoading; }
    Content shownContent() const;
    QString emptyText() const;
    LazyGrid* resultsList() const { return m_results; }
    LazyGrid* favouritesList() const { return m_favourites; }
    // The positions in the chosen result list that have a card; "Load more" follows them.
    const std::vector<std::size_t>& shownResults() const { return m_shownResults; }
    bool loadMoreShown() const { return m_loadMore; }
    // The positions in the favourites list that have a card, in order.
    const std::vector<std::size_t>& shownFavourites() const { return m_shownFavourites; }

    // The search field's submission: the three catalogue searches, then "tdl_search".
    QCoro::Task<> submit(QString text);
    QCoro::Task<> loadMore();
    // Sets the loading flag while the favourites reload.
    QCoro::Task<> reload();
    void openResult(std::size_t index);
    void openFavourite(std::size_t index);
    void rebuild();

Q_SIGNALS:
    // The top bar's menu icon: the page opens its reading-list drawer.
    void menuRequested();

protected:
    void windowResized() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rebuildResults();
    void rebuildFavourites();
    void showText(const QString& text);

    HolderLink* m_link;
    CustomAppBar* m_appBar;
    CustomTextField* m_search;
    FavouriteCustomButtons* m_buttons;
    QStackedWidget* m_content;
    LazyGrid* m_results;
    LazyGrid* m_favourites;
    QLabel* m_emptyText;
    FavoriteWidgetForEmptyScreen* m_emptyPanel;
    bool m_isLoading = true;
    bool m_loadMore = false;
    QString m_choice;
    std::vector<std::size_t> m_shownResults;
    std::vector<std::size_t> m_shownFavourites;
};
