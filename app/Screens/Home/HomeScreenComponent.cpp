/*
 * The compact home: a search field, filter buttons and a stacked area that shows a spinner, a
 * lazily built result list, an empty-result text or two horizontal shelves of recommendations and
 * top picks. A HolderLink listens to five providers and calls rebuild on any change; rebuild picks
 * the page from the loading flag, the search text and HomeProvider's current choice, and
 * rebuildResults or rebuildShelves fills it. Submitting the field starts three searches under one
 * generation and logs a search event; tapping a card pushes the book page through CompactBookPage
 * and logs a click. The spinner stays until the component first becomes fully visible.
 */
#include "HomeScreenComponent.h"

#include "CompactBookPage.h"
#include "Components/AppFonts.h"
#include "Components/CustomAppBar.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/CustomTextField.h"
#include "Components/FullVisibilityWatcher.h"
#include "Components/Glyphs.h"
#include "Components/HolderLink.h"
#include "Components/LazyGrid.h"
#include "Components/ShowBooksWidget.h"
#include "Components/ShowToast.h"
#include "Components/TapArea.h"
#include "Components/UsageEventUser.h"
#include "HomeCustomButtons.h"
#include "LoadMoreCell.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/SearchItemProvider.h"
#include "Providers/TopPicksProvider.h"
#include "Shared/Home/HomeEntries.h"
#include "Shared/Home/SearchSuggestionsBooks.h"
#include "Shared/Navigator.h"
#include "ShelfEntries.h"
#include "Utils/UsageEvents.h"
#include "ViewAll.h"
#include "ViewAllWidget.h"
#include "l10n/CompactHomeTexts.h"
#include "l10n/PickedTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Returns a horizontally scrolling area and hands back through row the layout of its strip; that
// layout starts with one stretch, which fillRow keeps as its last item.
QScrollArea* shelfRowArea(QBoxLayout*& row, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* strip = new QWidget(area);
    row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    area->setWidget(strip);
    // See-through, so the screen counts as fully visible (setWidget fills the strip).
    strip->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

// The centred, wrapping, plain-text label used for the empty-result text and the two shelf texts.
QLabel* centredText(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}
} // namespace

HomeScreenComponent::HomeScreenComponent(QWidget* parent) : SizedWidget(parent) {
    setObjectName(QStringLiteral("HomeScreenComponent"));
    m_appBar = new CustomAppBar(QString(), this);
    PickedTexts::keepText(m_appBar->titleLabel(), CompactHomeTexts::home);
    connect(m_appBar, &CustomAppBar::menuRequested, this, &HomeScreenComponent::menuRequested);
    FieldOptions options;
    options.prefixIcon = Glyphs::icon(Glyphs::Glyph::Search, QColor(0xFFA3A3AB));
    options.keyboardAction = FieldOptions::KeyboardAction::Done;
    // Pressing the keyboard's Done key submits the field's text as a search.
    options.onSubmitted = [this](const QString& text) { submit(text); };
    m_search = new CustomTextField(options, this);
    PickedTexts::keepPlaceholder(m_search->lineEdit(), CompactHomeTexts::searchHint);
    // The content follows the field: text brings the results, an empty field the shelves.
    connect(m_search->lineEdit(), &QLineEdit::textChanged, this, [this] { rebuild(); });
    m_buttons = new HomeCustomButtons(this);

    m_content = new QStackedWidget(this);
    auto* spinner = new QWidget(m_content);
    (new QVBoxLayout(spinner))->addWidget(new CustomProgressIndicator(spinner), 0, Qt::AlignCenter);
    m_results = new LazyGrid(1, 0.3, m_content);
    m_results->setObjectName(QStringLiteral("results"));
    m_emptyText = centredText(m_content);

    m_shelves = new QScrollArea(m_content);
    m_shelves->setFrameShape(QFrame::NoFrame);
    m_shelves->setWidgetResizable(true);
    m_shelves->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* shelves = new QWidget(m_shelves);
    m_recommendationsLink = new ViewAllWidget(
        QString(), [this] { openRecommendationsList(); }, shelves);
    PickedTexts::keepText(m_recommendationsLink->titleLabel(), CompactHomeTexts::recommendation);
    m_recommendationsArea = new QStackedWidget(shelves);
    m_recommendationsText = centredText(m_recommendationsArea);
    // Each shelf area stacks an explanatory text over its card row; rebuildShelves chooses which
    // of the two shows.
    m_recommendationsRowArea = shelfRowArea(m_recommendationsRow, m_recommendationsArea);
    m_recommendationsArea->addWidget(m_recommendationsText);
    m_recommendationsArea->addWidget(m_recommendationsRowArea);
    m_topPicksLink = new ViewAllWidget(
        QString(), [this] { openTopPicksList(); }, shelves);
    PickedTexts::keepText(m_topPicksLink->titleLabel(), CompactHomeTexts::topPicks);
    m_topPicksArea = new QStackedWidget(shelves);
    m_topPicksText = centredText(m_topPicksArea);
    m_topPicksRowArea = shelfRowArea(m_topPicksRow, m_topPicksArea);
    m_topPicksArea->addWidget(m_topPicksText);
    m_topPicksArea->addWidget(m_topPicksRowArea);
    auto* shelvesColumn = new QVBoxLayout(shelves);
    shelvesColumn->setContentsMargins(0, 0, 0, 0);
    shelvesColumn->setSpacing(10);
    shelvesColumn->addWidget(m_recommendationsLink);
    shelvesColumn->addWidget(m_recommendationsArea);
    shelvesColumn->addSpacing(10);
    shelvesColumn->addWidget(m_topPicksLink);
    shelvesColumn->addWidget(m_topPicksArea);
    shelvesColumn->addStretch(1);
    m_shelves->setWidget(shelves);
    // Like the shelf rows, the shelves page draws no background of its own.
    m_shelves->viewport()->setAutoFillBackground(false);
    shelves->setAutoFillBackground(false);

    // The order must match the Content values that rebuild turns into indices and shownContent
    // turns back.
    m_content->addWidget(spinner);
    m_content->addWidget(m_results);
    m_content->addWidget(m_emptyText);
    m_content->addWidget(m_shelves);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addWidget(m_appBar);
    column->addWidget(m_search);
    column->addWidget(m_buttons);
    column->addWidget(m_content, 1);

    // Cells past the shown results are the load-more cell, of which there is at most one since
    // setCount adds one only when m_loadMore is set; any other cell n shows provider result
    // m_shownResults[n], so with shown {0, 2, 5} cell 1 is result 2.
    m_results->setBuilder([this](int cell, QWidget* parentWidget) -> QWidget* {
        auto* search = m_link->get<SearchItemProvider>();
        if (std::size_t(cell) >= m_shownResults.size())
            return new LoadMoreCell(
                search && search->loadMoreLoader, [this] { loadMore(); }, parentWidget);
        const std::size_t index = m_shownResults[std::size_t(cell)];
        const SearchViewBookDesktop::Fields result =
            HomeEntries::resultCard(*search, *m_link->get<FavoriteItemProvider>(), m_choice, index);
        auto* widget = new SearchSuggestionsBooks(ShelfEntries::resultCard(result), parentWidget);
        widget->setOnTap([this, index] { openResult(index); });
        return widget;
    });
    // A key joins the choice, the item id and the provider index, as in "book|id|5"; the load-more
    // cell's key ends in 1 or 0 for whether a load is running.
    m_results->setKeyOf([this](int cell) -> QString {
        auto* search = m_link->get<SearchItemProvider>();
        if (std::size_t(cell) >= m_shownResults.size())
            return QStringLiteral("more|") + QString::number(search && search->loadMoreLoader);
        const std::size_t index = m_shownResults[std::size_t(cell)];
        return m_choice + QLatin1Char('|') + search->itemIdAt(m_choice, index) + QLatin1Char('|') +
               QString::number(index);
    });
    // Only the favourite mark of a result card is refreshed here; the load-more cell is left
    // alone.
    m_results->setUpdater([this](int cell, QWidget* widget) {
        if (std::size_t(cell) >= m_shownResults.size())
            return;
        auto* card = static_cast<SearchSuggestionsBooks*>(widget);
        card->setFavourite(m_link->get<FavoriteItemProvider>()->isItemFavorite(card->fields().itemId));
    });

    // The first function names the five providers to listen to; the second, run on their changes,
    // rebuilds the page.
    m_link = new HolderLink(
        this,
        [this] {
            m_link->listen<RecommendationProvider>();
            m_link->listen<TopPicksProvider>();
            m_link->listen<SearchItemProvider>();
            m_link->listen<HomeProvider>();
            m_link->listen<FavoriteItemProvider>();
        },
        [this] { rebuild(); });
    // The empty texts a rebuild picks follow a change of language; the rows and the list stay.
    PickedTexts::onChange(this, [this] { rebuild(); });
    // The first full view ends the start spinner; the tab's reload rule does the rest.
    auto* watcher = new FullVisibilityWatcher(this);
    // Only this clears m_isLoading, so the first full view is what ends the spinner.
    connect(watcher, &FullVisibilityWatcher::becameFullyVisible, this, [this] {
        m_isLoading = false;
        rebuild();
    });
    // Sizes are set from the window first, then the first page is chosen.
    windowResized();
    rebuild();
}

QLineEdit* HomeScreenComponent::searchField() const {
    return m_search->lineEdit();
}

HomeScreenComponent::Content HomeScreenComponent::shownContent() const {
    return Content(m_content->currentIndex());
}

QString HomeScreenComponent::emptyText() const {
    return m_emptyText->text();
}

void HomeScreenComponent::rebuild() {
    // The spinner shows while loading or while the link has no Providers.
    if (m_isLoading || !m_link->providers()) {
        m_content->setCurrentIndex(int(Content::Spinner));
        return;
    }
    const QString choice = m_link->get<HomeProvider>()->currentHomeChoice();
    // Another list: its first results show.
    if (choice != m_choice)
        m_results->scrollToTop();
    m_choice = choice;
    // Any text in the field shows search results; an empty field shows the shelves.
    if (!searchField()->text().isEmpty())
        rebuildResults();
    else
        rebuildShelves();
}

void HomeScreenComponent::rebuildResults() {
    auto* search = m_link->get<SearchItemProvider>();
    // While a search is running, the spinner is shown instead of the results.
    if (search->loader) {
        m_content->setCurrentIndex(int(Content::Spinner));
        return;
    }
    QString empty;
    // The first empty case wins: no results at all, then no books under "book", then no articles
    // under "article"; with choice "article" and only books found, the text is noArticleFound.
    if (search->searchedItemList.empty())
        empty = CompactHomeTexts::noDataFound.text(this);
    else if (m_choice == QLatin1String("book") && search->searchedBookItemList.empty())
        empty = CompactHomeTexts::noBookFound.text(this);
    else if (m_choice == QLatin1String("article") && search->searchedArticleItemList.empty())
        empty = CompactHomeTexts::noArticleFound.text(this);
    if (!empty.isEmpty()) {
        m_emptyText->setText(empty);
        m_content->setCurrentIndex(int(Content::EmptyText));
        return;
    }
    m_content->setCurrentIndex(int(Content::Results));
    // An item of another type takes no place.
    m_shownResults = HomeEntries::shownResults(*search, m_choice, m_choice);
    // The load-more cell stays while a load runs or while more can be loaded; 12 shown results
    // with more to load give 13 cells, cell 12 being the load-more cell.
    m_loadMore = search->loadMoreLoader || search->canLoadMore(m_choice);
    m_results->setCount(int(m_shownResults.size()) + (m_loadMore ? 1 : 0));
    m_results->refresh();
}

void HomeScreenComponent::rebuildShelves() {
    m_content->setCurrentIndex(int(Content::Shelves));
    auto* recommendations = m_link->get<RecommendationProvider>();
    auto* topPicks = m_link->get<TopPicksProvider>();
    // Recommendations are filtered by the current choice through HomeEntries.
    m_shownRecommendations = HomeEntries::shownRecommendations(*recommendations, m_choice);
    // No recommendations at all gets the server text; some that all fail the filter get the
    // no-recommendations text.
    if (recommendations->count() == 0) {
        m_recommendationsText->setText(CompactHomeTexts::serverBroke.text(this));
        m_recommendationsArea->setCurrentWidget(m_recommendationsText);
    } else if (m_shownRecommendations.empty()) {
        m_recommendationsText->setText(CompactHomeTexts::noRecommendationBooks.text(this));
        m_recommendationsArea->setCurrentWidget(m_recommendationsText);
    } else {
        m_recommendationsArea->setCurrentWidget(m_recommendationsRowArea);
    }
    // The row is filled even while its text page shows, so it is current when it shows again.
    fillRow(m_recommendationsRow, m_rowRecommendations, m_shownRecommendations, false);

    m_shownTopPicks.clear();
    // Top picks keep only the items whose publication type matches the current choice.
    for (std::size_t i = 0; i < topPicks->count(); ++i)
        if (HomeProvider::typeMatches(topPicks->publicationType(i), m_choice))
            m_shownTopPicks.push_back(i);
    // Unlike recommendations, a provider with no top picks at all shows the empty row rather than
    // a text.
    if (topPicks->count() > 0 && m_shownTopPicks.empty()) {
        m_topPicksText->setText(CompactHomeTexts::noTopPicksBooks.text(this));
        m_topPicksArea->setCurrentWidget(m_topPicksText);
    } else {
        m_topPicksArea->setCurrentWidget(m_topPicksRowArea);
    }
    fillRow(m_topPicksRow, m_rowTopPicks, m_shownTopPicks, true);
}

void HomeScreenComponent::fillRow(QBoxLayout* row, std::vector<std::size_t>& shown,
                                  const std::vector<std::size_t>& wanted, bool topPicks) {
    // Nothing is rebuilt when the same indices are wanted and the row already holds that many
    // cards plus its stretch: wanted {1, 4} with 3 items in the row is left as is.
    if (shown == wanted && row->count() == int(wanted.size()) + 1)
        return;
    // Every card is removed and deleted; the trailing stretch stays.
    while (row->count() > 1) {
        QLayoutItem* item = row->takeAt(0);
        delete item->widget();
        delete item;
    }
    shown = wanted;
    auto* recommendations = m_link->get<RecommendationProvider>();
    auto* picks = m_link->get<TopPicksProvider>();
    QWidget* strip = row->parentWidget();
    // Each card is inserted just before the stretch, so the cards keep the order of wanted and the
    // stretch stays last.
    for (std::size_t position = 0; position < wanted.size(); ++position) {
        const std::size_t index = wanted[position];
        auto* tap = new TapArea(
            [this, index, topPicks] {
                if (topPicks)
                    openTopPick(index);
                else
                    openRecommendation(index);
            },
            strip);
        tap->setCursor(Qt::PointingHandCursor);
        // The last card is flagged so ShowBooksWidget can show it differently.
        const bool last = position + 1 == wanted.size();
        auto* cover = topPicks
                          ? new ShowBooksWidget(picks->getBookTitle(index), picks->getAuthorName(index),
                                                picks->getBooksThumbNail(index), false, last, tap)
                          : new ShowBooksWidget(recommendations->getBookTitle(index),
                                                recommendations->getAuthorName(index),
                                                recommendations->getBooksThumbNail(index), false, last, tap);
        auto* tapRow = new QHBoxLayout(tap);
        tapRow->setContentsMargins(0, 0, 0, 0);
        tapRow->addWidget(cover);
        row->insertWidget(row->count() - 1, tap);
    }
}

QCoro::Task<> HomeScreenComponent::submit(QString text) {
    // An empty submission starts no search.
    if (text.isEmpty())
        co_return;
    QPointer<HomeScreenComponent> self(this);
    QPointer<SearchItemProvider> search = m_link->get<SearchItemProvider>();
    QPointer<FavoriteItemProvider> favourites = m_link->get<FavoriteItemProvider>();
    if (!search)
        co_return;
    // Each fetch below carries the generation that beginSearch returned for this text.
    const int generation = search->beginSearch(text);
    m_results->scrollToTop();
    // The three searches run together (each starts at once); the event follows once all three
    // have answered.
    auto fetch = [](QPointer<SearchItemProvider> holder, QString type,
                    int searchGeneration) -> QCoro::Task<> {
        // The provider may be gone by the time a fetch runs, so the holder is checked first.
        if (holder)
            co_await holder->getItems(type, searchGeneration);
    };
    std::vector<QCoro::Task<>> fetches;
    for (const QString& type : {QStringLiteral("all"), QStringLiteral("article"), QStringLiteral("book")})
        fetches.push_back(fetch(search, type, generation));
    for (QCoro::Task<>& pending : fetches)
        co_await std::move(pending);
    // The favourites are read again after the searches, so the marks the updater reads are
    // current.
    if (favourites) {
        auto reading = favourites->getFavoriteItemList();
        co_await std::move(reading);
    }
    // The component may be destroyed during the awaits; then no event is logged.
    if (!self)
        co_return;
    // A search event is logged only when a user is known; its search type is the home choice read
    // after the searches have finished.
    if (const std::optional<UsageEventUser> user = UsageEventUser::of(this))
        UsageEvents::logSearchEvent(
            {{QStringLiteral("search_term"), text},
             {QStringLiteral("search_type"), m_link->get<HomeProvider>()->currentHomeChoice()},
             {QStringLiteral("USER_ID_2"), user->hash},
             {QStringLiteral("screen_location"), QStringLiteral("Home")}},
            user->id);
}

// Starts a coroutine, not awaited, that asks for 40 more items of the current choice; the
// favourites are read again only when that load succeeds.
void HomeScreenComponent::loadMore() {
    auto* search = m_link->get<SearchItemProvider>();
    if (!search)
        return;
    auto run = [](QPointer<SearchItemProvider> holder, QPointer<FavoriteItemProvider> favourites,
                  QString type) -> QCoro::Task<> {
        auto adding = holder->getMobileLoadMoreItems(type, 40);
        const Outcome<SearchItemProvider::Items> added = co_await std::move(adding);
        if (added && favourites)
            co_await favourites->getFavoriteItemList();
    };
    run(search, m_link->get<FavoriteItemProvider>(), m_choice);
}

void HomeScreenComponent::logClick(const QString& clickType, const QString& title, const QString& author) {
    // A click event is logged only when a user is known.
    if (const std::optional<UsageEventUser> user = UsageEventUser::of(this))
        UsageEvents::logBookEvent(QStringLiteral("tdl_click"),
                                  {{QStringLiteral("click_type"), clickType},
                                   {QStringLiteral("title_name"), title},
                                   {QStringLiteral("title_author"), author},
                                   {QStringLiteral("USER_ID_2"), user->hash},
                                   {QStringLiteral("screen_location"), QStringLiteral("Home")}},
                                  user->id);
}

void HomeScreenComponent::openResult(std::size_t index) {
    auto* search = m_link->get<SearchItemProvider>();
    // An index outside the current choice's result list opens nothing.
    if (!search || index >= search->resultList(m_choice).size())
        return;
    const BookPageComponents::Fields page =
        ShelfEntries::resultPage(HomeEntries::resultPage(*search, m_choice, index));
    // A click is logged only when the page was pushed.
    if (!CompactBookPage::push(this, page))
        return;
    logClick(m_choice, page.bookTitle, page.authorName);
}

void HomeScreenComponent::openRecommendation(std::size_t index) {
    auto* recommendations = m_link->get<RecommendationProvider>();
    if (!recommendations || index >= recommendations->count())
        return;
    const BookPageComponents::Fields page = ShelfEntries::page(*recommendations, index);
    if (!CompactBookPage::push(this, page))
        return;
    // The item's own type, as the click type.
    logClick(recommendations->publicationType(index).toLower(), page.bookTitle, page.authorName);
}

void HomeScreenComponent::openTopPick(std::size_t index) {
    auto* topPicks = m_link->get<TopPicksProvider>();
    if (!topPicks || index >= topPicks->count())
        return;
    // A top pick's page also gets its sample link; its click type is always "book".
    BookPageComponents::Fields page = ShelfEntries::page(*topPicks, index);
    page.sampleLink = topPicks->getSample(index);
    if (!CompactBookPage::push(this, page))
        return;
    logClick(QStringLiteral("book"), page.bookTitle, page.authorName);
}

void HomeScreenComponent::openRecommendationsList() {
    auto* recommendations = m_link->get<RecommendationProvider>();
    // With no recommendations a toast is shown instead of the full list.
    if (!recommendations || recommendations->count() == 0) {
        ShowToast::showToast(CompactHomeTexts::serverNotResponding.text(this));
        return;
    }
    if (Navigator* root = Navigator::of(this, true))
        root->push(new ViewAll(true));
}

void HomeScreenComponent::openTopPicksList() {
    // The top picks list opens even when there are no top picks.
    if (Navigator* root = Navigator::of(this, true))
        root->push(new ViewAll(false));
}

// Sizes follow the window: for 400 by 800 the values passed to px are 12 for the side margins, 208
// for a result cell and 320 for each shelf row, and the texts get min(16, 20), that is 16.
void HomeScreenComponent::windowResized() {
    const int side = px(0.03 * W());
    layout()->setContentsMargins(side, 0, side, 0);
    m_results->setFixedCellHeight(px(0.26 * H()));
    m_results->setSpacing(0, 25);
    const int rowHeight = px(0.4 * H());
    m_recommendationsArea->setFixedHeight(rowHeight);
    m_topPicksArea->setFixedHeight(rowHeight);
    for (QLabel* label : {m_emptyText, m_recommendationsText, m_topPicksText})
        label->setFont(AppFonts::outfit(std::min(0.04 * W(), 0.025 * H())));
}

void HomeScreenComponent::mousePressEvent(QMouseEvent* event) {
    // A tap outside the controls takes the focus from the search field.
    searchField()->clearFocus();
    // The base handler still gets the press after the focus is cleared.
    SizedWidget::mousePressEvent(event);
}
