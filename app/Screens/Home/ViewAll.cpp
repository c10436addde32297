/*
 * Shows every recommendation or every top pick as a lazily built list of cards. The constructor
 * builds a two-page stack (spinner, list) and points the list's builder, key and updater callbacks
 * at the chosen provider. It also links four providers whose changes call rebuild. The spinner
 * stays up until the first full-visibility event has awaited the favourites reload and cleared
 * m_isLoading; after that, rebuild sizes the list from the provider's count. Taps go through
 * openItem, which checks the position before pushing the book page.
 */
#include "ViewAll.h"

#include "Components/CustomAppBar.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/FullVisibilityWatcher.h"
#include "Components/HolderLink.h"
#include "Components/LazyGrid.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/TopPicksProvider.h"
#include "Shared/Collections/CustomReadingListDrawer.h"
#include "Shared/Home/SearchSuggestionsBooks.h"
#include "ShelfEntries.h"

#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

ViewAll::ViewAll(bool showRecommendations, QWidget* parent)
    : ThemedPage(parent), m_showRecommendations(showRecommendations) {
    setObjectName(QStringLiteral("ViewAll"));
    CustomAppBar::Options options;
    options.isBackButton = true;
    m_appBar = new CustomAppBar(QString(), options, this);
    m_content = new QStackedWidget(this);
    auto* spinner = new QWidget(m_content);
    (new QVBoxLayout(spinner))->addWidget(new CustomProgressIndicator(spinner), 0, Qt::AlignCenter);
    m_list = new LazyGrid(1, 0.3, m_content);
    m_list->setObjectName(QStringLiteral("viewAllList"));
    m_content->addWidget(spinner);
    m_content->addWidget(m_list);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_appBar);
    column->addWidget(m_content, 1);
    m_drawer = new CustomReadingListDrawer(this, true);
    connect(m_appBar, &CustomAppBar::menuRequested, m_drawer, &CustomReadingListDrawer::open);

    // Each card is built on demand from the providers' current values, including its favourite
    // state; the tap closure keeps the position, not the item.
    m_list->setBuilder([this](int cell, QWidget* parentWidget) -> QWidget* {
        const std::size_t index = std::size_t(cell);
        auto* favourites = m_link->get<FavoriteItemProvider>();
        SearchSuggestionsBooks::Fields fields;
        if (m_showRecommendations) {
            const auto& shelf = *m_link->get<RecommendationProvider>();
            fields = ShelfEntries::card(shelf, index, favourites->isItemFavorite(shelf.getBookId(index)));
        } else {
            const auto& shelf = *m_link->get<TopPicksProvider>();
            fields = ShelfEntries::card(shelf, index, favourites->isItemFavorite(shelf.getBookId(index)));
        }
        auto* card = new SearchSuggestionsBooks(std::move(fields), parentWidget);
        card->setOnTap([this, index] { openItem(index); });
        return card;
    });
    // Keys join the book id and the position, e.g. "b7|3", so two entries with the same id still
    // get distinct keys.
    m_list->setKeyOf([this](int cell) {
        const std::size_t index = std::size_t(cell);
        const QString id = m_showRecommendations ? m_link->get<RecommendationProvider>()->getBookId(index)
                                                 : m_link->get<TopPicksProvider>()->getBookId(index);
        return id + QLatin1Char('|') + QString::number(cell);
    });
    // A kept card only has its favourite flag refreshed, looked up by the card's own itemId.
    m_list->setUpdater([this](int, QWidget* widget) {
        auto* card = static_cast<SearchSuggestionsBooks*>(widget);
        card->setFavourite(m_link->get<FavoriteItemProvider>()->isItemFavorite(card->fields().itemId));
    });

    // A change in any of the four listened providers calls rebuild.
    m_link = new HolderLink(
        this,
        [this] {
            m_link->listen<TopPicksProvider>();
            m_link->listen<RecommendationProvider>();
            m_link->listen<HomeProvider>();
            m_link->listen<FavoriteItemProvider>();
        },
        [this] { rebuild(); });
    auto* watcher = new FullVisibilityWatcher(this);
    connect(watcher, &FullVisibilityWatcher::becameFullyVisible, this, [this] { becameVisible(); });
    windowResized();
}

// self lets the coroutine stop if the page is destroyed during the await; the favourites are
// awaited only when that provider exists.
QCoro::Task<> ViewAll::becameVisible() {
    QPointer<ViewAll> self(this);
    QPointer<FavoriteItemProvider> favourites = m_link->get<FavoriteItemProvider>();
    if (favourites) {
        auto reading = favourites->getFavoriteItemList();
        co_await std::move(reading);
    }
    if (!self)
        co_return;
    m_isLoading = false;
    rebuild();
}

// A missing provider counts as zero items, which leaves the list empty.
std::size_t ViewAll::itemCount() const {
    if (m_showRecommendations) {
        auto* recommendations = m_link->get<RecommendationProvider>();
        return recommendations ? recommendations->count() : 0;
    }
    auto* topPicks = m_link->get<TopPicksProvider>();
    return topPicks ? topPicks->count() : 0;
}

void ViewAll::rebuild() {
    // The page stays on the spinner while loading or while the link has no providers, so no
    // provider is read before it exists.
    if (m_isLoading || !m_link->providers()) {
        m_content->setCurrentIndex(0);
        return;
    }
    m_content->setCurrentIndex(1);
    m_list->setCount(int(itemCount()));
    m_list->refresh();
}

// Positions at or past the current count are ignored, e.g. index 5 when only 5 items remain.
void ViewAll::openItem(std::size_t index) {
    if (!m_link->providers() || index >= itemCount())
        return;
    CompactBookPage::push(this, m_showRecommendations
                                    ? ShelfEntries::page(*m_link->get<RecommendationProvider>(), index)
                                    : ShelfEntries::page(*m_link->get<TopPicksProvider>(), index));
}

void ViewAll::windowResized() {
    // The side margins are 3% of W() and each cell is 26% of H() tall, so the list scales with the
    // window.
    const int side = px(0.03 * W());
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setFixedCellHeight(px(0.26 * H()));
    m_list->setSpacing(0, 25);
    static_cast<QVBoxLayout*>(layout())->setContentsMargins(side, 0, side, 0);
}
