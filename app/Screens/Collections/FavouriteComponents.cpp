/*
 * Drives the compact favourites page: a search field, filter buttons and a stacked content area.
 * rebuild() switches that area between a spinner, catalogue results, the favourites list, a text
 * and the empty panel. HolderLink is given the search, home and favourites providers to listen to
 * and rebuild() as its callback. The coroutines here only start provider work and set m_isLoading,
 * and the lists are redrawn by rebuild(). Each LazyGrid gets its cards through builder, key and
 * updater callbacks that map a cell to a position in m_shownResults or m_shownFavourites, which
 * rebuild refills before each refresh.
 */
#include "FavouriteComponents.h"

#include "Components/AppFonts.h"
#include "Components/CustomAppBar.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/CustomTextField.h"
#include "Components/FullVisibilityWatcher.h"
#include "Components/Glyphs.h"
#include "Components/HolderLink.h"
#include "Components/LazyGrid.h"
#include "Components/TabRootReload.h"
#include "Components/UsageEventUser.h"
#include "FavoriteWidgetForEmptyScreen.h"
#include "FavouriteCustomButtons.h"
#include "Providers/EntryFields.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/SearchItemProvider.h"
#include "Screens/Home/CompactBookPage.h"
#include "Screens/Home/LoadMoreCell.h"
#include "Screens/Home/ShelfEntries.h"
#include "Shared/Home/HomeEntries.h"
#include "Shared/Home/SearchSuggestionsBooks.h"
#include "Utils/UsageEvents.h"
#include "l10n/CompactHomeTexts.h"
#include "l10n/PickedTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using Record = Model::GetFavoriteItemModel;

namespace {
// The cover used for articles and for any favourite without a large thumbnail. It is also the page
// thumbnail fallback in openFavourite.
const QString kPlaceholder = QStringLiteral("assets/images/article.png");

// Returns the record's first target source, or null when the list is absent or empty. The helpers
// below are handed this pointer even when it is null.
const Model::TargetSources* targetOf(const Record& record) {
    return record.targetSources && !record.targetSources->empty() ? &record.targetSources->front() : nullptr;
}

// The kind a favourite is filtered by: its type lower-cased, "article" when it has none.
QString kindOf(const Record& record) {
    return EntryFields::publicationType(targetOf(record)).value_or(QStringLiteral("article")).toLower();
}

// Treats a missing value and an empty string the same way, so a page field falls back to its
// value_or default in both cases.
std::optional<QString> optionalText(const std::optional<std::string>& value) {
    if (!value || value->empty())
        return std::nullopt;
    return QString::fromStdString(*value);
}

// Articles keep the placeholder; the others show their large thumbnail when they have one.
QString coverOf(const Record& record) {
    const Model::TargetSources* t = targetOf(record);
    if (kindOf(record) == QLatin1String("article") || !t || !t->oModuleAccessLinks ||
        !t->oModuleAccessLinks->oThumbnailUrls)
        return kPlaceholder;
    // The placeholder is passed as the fallback for the large thumbnail URL.
    return EntryFields::text(t->oModuleAccessLinks->oThumbnailUrls->large, kPlaceholder);
}

// The card of a favourite: its heart removes the favourite by the record's own id.
SearchSuggestionsBooks::Fields favouriteCard(const FavoriteItemProvider& favourites, std::size_t index) {
    // index must be below the list size. openFavourite checks it, and the grid builder takes it
    // from m_shownFavourites only after the stale test.
    const Record& record = favourites._favoriteItemList[index];
    const Model::TargetSources* t = targetOf(record);
    SearchSuggestionsBooks::Fields card;
    card.title = EntryFields::first(t, &Model::TargetSources::dctermsTitle, "Unknown");
    card.author = EntryFields::first(t, &Model::TargetSources::dctermsCreator, "Unknown");
    card.coverUrl = coverOf(record);
    // getBookSize and getItemID take int positions, so the size_t index is narrowed here.
    card.sizeMb = favourites.getBookSize(int(index));
    card.description = optionalText(t ? Model::firstValue(t->dctermsDescription) : std::nullopt);
    card.fileUrl = optionalText(EntryFields::documentLink(t));
    card.itemType = EntryFields::publicationType(t).value_or(QStringLiteral("article"));
    // Set without a lookup, because each record comes from the favourites list itself.
    card.isFavourite = true;
    card.showDownload = true;
    card.itemId = favourites.getItemID(int(index));
    card.pageCount = optionalText(t ? Model::firstValue(t->biboNumPages) : std::nullopt);
    card.subject = optionalText(t ? Model::firstValue(t->dctermsSubject) : std::nullopt);
    card.isFavouriteList = true;
    card.listKind = QStringLiteral("noSearch");
    return card;
}

// Adds the user hash and the Favorite screen location to the caller's parameters, then logs a
// tdl_click event. When UsageEventUser finds no user, nothing is logged.
void logClick(const QWidget* context, QVariantMap parameters) {
    const std::optional<UsageEventUser> user = UsageEventUser::of(context);
    if (!user)
        return;
    parameters.insert(QStringLiteral("USER_ID_2"), user->hash);
    parameters.insert(QStringLiteral("screen_location"), QStringLiteral("Favorite"));
    UsageEvents::logBookEvent(QStringLiteral("tdl_click"), parameters, user->id);
}
} // namespace

FavouriteComponents::FavouriteComponents(QWidget* parent) : SizedWidget(parent) {
    setObjectName(QStringLiteral("FavouriteComponents"));
    m_appBar = new CustomAppBar(QString(), this);
    PickedTexts::keepText(m_appBar->titleLabel(), {"Favorites", "Favoris"});
    connect(m_appBar, &CustomAppBar::menuRequested, this, &FavouriteComponents::menuRequested);
    FieldOptions options;
    options.prefixIcon = Glyphs::icon(Glyphs::Glyph::Search, QColor(0xFFA3A3AB));
    options.keyboardAction = FieldOptions::KeyboardAction::Done;
    options.onSubmitted = [this](const QString& text) { submit(text); };
    m_search = new CustomTextField(options, this);
    PickedTexts::keepPlaceholder(m_search->lineEdit(), CompactHomeTexts::searchHint);
    // Text in the field brings the results of the last search, an empty field the favourites.
    connect(m_search->lineEdit(), &QLineEdit::textChanged, this, [this] { rebuild(); });
    m_buttons = new FavouriteCustomButtons(this);

    // Pages are added in the order of the Content enum, so a Content value is also a stack index.
    // Adding or reordering a page means changing the enum in the same way.
    m_content = new QStackedWidget(this);
    auto* spinner = new QWidget(m_content);
    (new QVBoxLayout(spinner))->addWidget(new CustomProgressIndicator(spinner), 0, Qt::AlignCenter);
    m_results = new LazyGrid(1, 0.3, m_content);
    m_results->setObjectName(QStringLiteral("results"));
    m_favourites = new LazyGrid(1, 0.3, m_content);
    m_favourites->setObjectName(QStringLiteral("favourites"));
    m_emptyText = new QLabel(m_content);
    m_emptyText->setTextFormat(Qt::PlainText);
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setWordWrap(true);
    m_emptyPanel = new FavoriteWidgetForEmptyScreen(m_content);
    m_content->addWidget(spinner);
    m_content->addWidget(m_results);
    m_content->addWidget(m_favourites);
    m_content->addWidget(m_emptyText);
    m_content->addWidget(m_emptyPanel);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addWidget(m_appBar);
    column->addWidget(m_search);
    column->addWidget(m_buttons);
    column->addWidget(m_content, 1);

    // A cell at or past the end of m_shownResults is the load-more cell, which exists only when
    // rebuildResults counted one extra cell. Every other cell maps through m_shownResults to a
    // position in the chosen result list.
    m_results->setBuilder([this](int cell, QWidget* parentWidget) -> QWidget* {
        auto* search = m_link->get<SearchItemProvider>();
        if (std::size_t(cell) >= m_shownResults.size())
            return new LoadMoreCell(
                search->loadMoreLoader, [this] { loadMore(); }, parentWidget);
        const std::size_t index = m_shownResults[std::size_t(cell)];
        const SearchViewBookDesktop::Fields result =
            HomeEntries::resultCard(*search, *m_link->get<FavoriteItemProvider>(), m_choice, index);
        auto* widget = new SearchSuggestionsBooks(ShelfEntries::resultCard(result), parentWidget);
        widget->setOnTap([this, index] { openResult(index); });
        return widget;
    });
    // The key joins the choice, the item id and the position, so a new filter or a reordered list
    // builds new cards. The load-more key changes with loadMoreLoader, so that cell is rebuilt
    // when loading starts or stops.
    m_results->setKeyOf([this](int cell) -> QString {
        auto* search = m_link->get<SearchItemProvider>();
        if (std::size_t(cell) >= m_shownResults.size())
            return QStringLiteral("more|") + QString::number(search->loadMoreLoader);
        const std::size_t index = m_shownResults[std::size_t(cell)];
        return m_choice + QLatin1Char('|') + search->itemIdAt(m_choice, index) + QLatin1Char('|') +
               QString::number(index);
    });
    // A card kept under the same key only refreshes its favourite mark from the favourites holder.
    // The static_cast holds because the builder makes a SearchSuggestionsBooks for every cell
    // below m_shownResults.size().
    m_results->setUpdater([this](int cell, QWidget* widget) {
        if (std::size_t(cell) >= m_shownResults.size())
            return;
        auto* card = static_cast<SearchSuggestionsBooks*>(widget);
        card->setFavourite(m_link->get<FavoriteItemProvider>()->isItemFavorite(card->fields().itemId));
    });

    // While another content shows, the list may hold positions of an older list: such a cell
    // stays empty until the list is shown again.
    auto stale = [this](int cell) {
        // For example, if m_shownFavourites is {0,1,2,3,4} and the holder now has 4 records, cell
        // 4 is stale until rebuildFavourites refills the positions.
        return std::size_t(cell) >= m_shownFavourites.size() ||
               m_shownFavourites[std::size_t(cell)] >=
                   m_link->get<FavoriteItemProvider>()->_favoriteItemList.size();
    };
    // A stale cell gets a bare widget, so the grid can still lay out the count it was given.
    m_favourites->setBuilder([this, stale](int cell, QWidget* parentWidget) -> QWidget* {
        if (stale(cell))
            return new QWidget(parentWidget);
        const std::size_t index = m_shownFavourites[std::size_t(cell)];
        auto* card = new SearchSuggestionsBooks(favouriteCard(*m_link->get<FavoriteItemProvider>(), index),
                                                parentWidget);
        card->setOnTap([this, index] { openFavourite(index); });
        return card;
    });
    // A cell keeps its card while it shows the same record at the same place.
    m_favourites->setKeyOf([this, stale](int cell) -> QString {
        // The "gone" key differs from every real key, so the cell is rebuilt once it maps to a
        // real record again.
        if (stale(cell))
            return QStringLiteral("gone");
        const std::size_t index = m_shownFavourites[std::size_t(cell)];
        return m_link->get<FavoriteItemProvider>()->getItemID(int(index)) + QLatin1Char('|') +
               QString::number(index);
    });

    // The grid callbacks above read m_link only when they are called, but rebuild() at the end of
    // this constructor needs m_link to exist already.
    m_link = new HolderLink(
        this,
        [this] {
            m_link->listen<SearchItemProvider>();
            m_link->listen<HomeProvider>();
            m_link->listen<FavoriteItemProvider>();
        },
        [this] { rebuild(); });
    // The empty texts a rebuild picks follow a change of language; the lists stay.
    PickedTexts::onChange(this, [this] { rebuild(); });
    // The tab's own rule covers a connection without recommendations; otherwise a full view
    // reloads the favourites.
    auto* watcher = new FullVisibilityWatcher(this);
    // Reloads only when the providers can be reached and TabRootReload::needsReload is false.
    connect(watcher, &FullVisibilityWatcher::becameFullyVisible, this, [this] {
        if (m_link->providers() && !TabRootReload::needsReload(this))
            reload();
    });
    windowResized();
    // m_isLoading starts true and only reload() lowers it, so this first rebuild shows the
    // spinner.
    rebuild();
}

QLineEdit* FavouriteComponents::searchField() const {
    return m_search->lineEdit();
}

// Valid only because the stack pages were added in enum order.
FavouriteComponents::Content FavouriteComponents::shownContent() const {
    return Content(m_content->currentIndex());
}

QString FavouriteComponents::emptyText() const {
    // Returns an empty string unless the text page is shown, so a label text left from an earlier
    // state is not reported.
    return shownContent() == Content::EmptyText ? m_emptyText->text() : QString();
}

QCoro::Task<> FavouriteComponents::reload() {
    // The page and the holder are tracked with QPointer because either may be destroyed during the
    // await. If the holder is already gone, m_isLoading is left unchanged.
    QPointer<FavouriteComponents> self(this);
    QPointer<FavoriteItemProvider> favourites = m_link->get<FavoriteItemProvider>();
    if (!favourites)
        co_return;
    m_isLoading = true;
    rebuild();
    auto reading = favourites->getFavoriteItemList();
    co_await std::move(reading);
    // If the page was destroyed while the list was read, nothing more is touched.
    if (!self)
        co_return;
    m_isLoading = false;
    rebuild();
}

void FavouriteComponents::rebuild() {
    // The spinner takes precedence while a reload runs or the providers cannot be reached. Both
    // checks come before any provider is dereferenced.
    if (m_isLoading || !m_link->providers()) {
        m_content->setCurrentIndex(int(Content::Spinner));
        return;
    }
    const QString choice = m_link->get<HomeProvider>()->currentFavChoice();
    // Both lists scroll to the top only when the filter changed, so ordinary data updates keep the
    // scroll position.
    if (choice != m_choice) {
        m_results->scrollToTop();
        m_favourites->scrollToTop();
    }
    m_choice = choice;
    if (!searchField()->text().isEmpty())
        rebuildResults();
    else
        rebuildFavourites();
}

void FavouriteComponents::showText(const QString& text) {
    m_emptyText->setText(text);
    m_content->setCurrentIndex(int(Content::EmptyText));
}

void FavouriteComponents::rebuildResults() {
    auto* search = m_link->get<SearchItemProvider>();
    // Checks run in order: a search in progress, no results at all, then no result of the chosen
    // book or article kind. For example, choice "book" with results but an empty book list shows
    // noBookFound. The choice "all" is only tested by the overall emptiness check.
    if (search->loader) {
        m_content->setCurrentIndex(int(Content::Spinner));
        return;
    }
    if (search->searchedItemList.empty())
        return showText(CompactHomeTexts::noDataFound.text(this));
    if (m_choice == QLatin1String("book") && search->searchedBookItemList.empty())
        return showText(CompactHomeTexts::noBookFound.text(this));
    if (m_choice == QLatin1String("article") && search->searchedArticleItemList.empty())
        return showText(CompactHomeTexts::noArticleFound.text(this));
    m_content->setCurrentIndex(int(Content::Results));
    // An item of another type takes no place.
    m_shownResults = HomeEntries::shownResults(*search, m_choice, m_choice);
    // One extra cell is added for Load more while loading runs or more can load. For example, 12
    // shown results with more available give a count of 13.
    m_loadMore = search->loadMoreLoader || search->canLoadMore(m_choice);
    m_results->setCount(int(m_shownResults.size()) + (m_loadMore ? 1 : 0));
    m_results->refresh();
}

void FavouriteComponents::rebuildFavourites() {
    auto* favourites = m_link->get<FavoriteItemProvider>();
    if (favourites->loader()) {
        m_content->setCurrentIndex(int(Content::Spinner));
        return;
    }
    // A response code other than 200 and an empty list both lead to the empty panel rather than a
    // text.
    if (favourites->responseCode != 200 || favourites->_favoriteItemList.empty()) {
        m_content->setCurrentIndex(int(Content::EmptyPanel));
        return;
    }
    if (m_choice == QLatin1String("book") && favourites->favoriteBookList.empty())
        return showText(CompactHomeTexts::noBookFound.text(this));
    if (m_choice == QLatin1String("article") && favourites->favoriteArticleList.empty())
        return showText(CompactHomeTexts::noArticleFound.text(this));
    m_content->setCurrentIndex(int(Content::Favourites));
    // A favourite of another kind takes no place.
    m_shownFavourites.clear();
    const auto& records = favourites->_favoriteItemList;
    // The choice "all" keeps every record. Otherwise a record is kept when its lower-cased kind
    // contains the choice as a substring, so "book" would also keep a kind such as "ebook".
    for (std::size_t i = 0; i < records.size(); ++i)
        if (m_choice == QLatin1String("all") || kindOf(records[i]).contains(m_choice))
            m_shownFavourites.push_back(i);
    m_favourites->setCount(int(m_shownFavourites.size()));
    m_favourites->refresh();
}

QCoro::Task<> FavouriteComponents::submit(QString text) {
    // Submitting an empty field starts nothing.
    if (text.isEmpty())
        co_return;
    QPointer<FavouriteComponents> self(this);
    QPointer<SearchItemProvider> search = m_link->get<SearchItemProvider>();
    QPointer<FavoriteItemProvider> favourites = m_link->get<FavoriteItemProvider>();
    if (!search)
        co_return;
    // The generation returned by beginSearch is handed to each of the three getItems calls.
    const int generation = search->beginSearch(text);
    m_results->scrollToTop();
    // Each type's search, then the favourites again; the three run side by side.
    auto fetchItems = [](QPointer<SearchItemProvider> holder, QPointer<FavoriteItemProvider> marks,
                         QString type, int searchGeneration) -> QCoro::Task<> {
        if (holder)
            co_await holder->getItems(type, searchGeneration);
        if (marks)
            co_await marks->getFavoriteItemList();
    };
    std::vector<QCoro::Task<>> fetches;
    for (const QString& type : {QStringLiteral("all"), QStringLiteral("article"), QStringLiteral("book")})
        fetches.push_back(fetchItems(search, favourites, type, generation));
    // Waits for all three fetches before the search event is logged. The lists themselves are
    // redrawn through rebuild(), not here.
    for (QCoro::Task<>& pending : fetches)
        co_await std::move(pending);
    // Logging reads m_link, so it is skipped if the page was destroyed during the fetches.
    if (!self)
        co_return;
    if (const std::optional<UsageEventUser> user = UsageEventUser::of(this))
        UsageEvents::logSearchEvent(
            {{QStringLiteral("search_term"), text},
             {QStringLiteral("search_type"), m_link->get<HomeProvider>()->currentFavChoice()},
             {QStringLiteral("USER_ID_2"), user->hash},
             {QStringLiteral("screen_location"), QStringLiteral("Favorite")}},
            user->id);
}

// Asks for 40 more items of the current choice, then rereads the favourites so the marks on the
// new cards can match. Only the holders are checked after each await.
QCoro::Task<> FavouriteComponents::loadMore() {
    QPointer<SearchItemProvider> search = m_link->get<SearchItemProvider>();
    QPointer<FavoriteItemProvider> favourites = m_link->get<FavoriteItemProvider>();
    if (!search)
        co_return;
    auto adding = search->getMobileLoadMoreItems(m_choice, 40);
    co_await std::move(adding);
    if (favourites) {
        auto reading = favourites->getFavoriteItemList();
        co_await std::move(reading);
    }
}

void FavouriteComponents::openResult(std::size_t index) {
    auto* search = m_link->get<SearchItemProvider>();
    // The index is bounded by the current choice's result list, because the tap closure holds an
    // index that a later search may make out of range.
    if (!search || index >= search->resultList(m_choice).size())
        return;
    const BookPageComponents::Fields page =
        ShelfEntries::resultPage(HomeEntries::resultPage(*search, m_choice, index));
    // The click is logged only when CompactBookPage::push reports that a page was pushed.
    if (!CompactBookPage::push(this, page))
        return;
    logClick(this, {{QStringLiteral("click_type"), m_choice},
                    {QStringLiteral("title_name"), page.bookTitle},
                    {QStringLiteral("title_author"), page.authorName}});
}

void FavouriteComponents::openFavourite(std::size_t index) {
    auto* favourites = m_link->get<FavoriteItemProvider>();
    // The index is checked again for the same reason, because the tap closure outlives the list it
    // came from.
    if (!favourites || index >= favourites->_favoriteItemList.size())
        return;
    // The page is filled from the card, with fallbacks for missing values: "1" page, "No
    // description" and the "Science" subject.
    const SearchSuggestionsBooks::Fields card = favouriteCard(*favourites, index);
    const Model::TargetSources* target = targetOf(favourites->_favoriteItemList[index]);
    BookPageComponents::Fields page;
    page.bookTitle = card.title;
    page.authorName = card.author;
    page.thumbnail = card.coverUrl.value_or(kPlaceholder);
    page.totalPages = card.pageCount.value_or(QStringLiteral("1"));
    page.bookSize = card.sizeMb;
    page.descriptions = card.description.value_or(QStringLiteral("No description"));
    page.link = card.fileUrl;
    // The page addresses the catalogue item (reading list, reviews), not the favourite record.
    page.bookId = EntryFields::id(target, QString());
    page.bookSubjects = card.subject.value_or(QStringLiteral("Science"));
    page.publicationType = card.itemType;
    page.showFavourite = false;
    page.testFavourite = false;
    if (!CompactBookPage::push(this, page))
        return;
    logClick(this, {{QStringLiteral("title_name"),
                     EntryFields::first(target, &Model::TargetSources::dctermsTitle, "unknown")},
                    {QStringLiteral("title_author"),
                     EntryFields::first(target, &Model::TargetSources::dctermsCreator, "unknown")}});
}

void FavouriteComponents::windowResized() {
    // The side margin is 3% of W(), so a W() of 400 gives px(12).
    const int side = px(0.03 * W());
    layout()->setContentsMargins(side, 0, side, 0);
    for (LazyGrid* list : {m_results, m_favourites}) {
        list->setFixedCellHeight(px(0.26 * H()));
        list->setSpacing(0, 25);
    }
    // The text font is the smaller of 4% of W() and 2.5% of H(). For example, at 400 by 800 that
    // is min(16, 20) = 16.
    m_emptyText->setFont(AppFonts::outfit(std::min(0.04 * W(), 0.025 * H())));
}

void FavouriteComponents::mousePressEvent(QMouseEvent* event) {
    // A tap outside the controls takes the focus from the search field.
    searchField()->clearFocus();
    // The press is still passed on to the base class after the focus is cleared.
    SizedWidget::mousePressEvent(event);
}
