/*
 * Builds the compact bookshelf screen and keeps it in step with its providers. Every change the
 * HolderLink reports, a language change, the busy timer's end and each full-visibility event lead
 * to rebuild(), which picks one page of a stacked widget. Search results are read through per-kind
 * tables of shelf accessors. Downloads are filtered by publication type into index lists, and both
 * lazy grids turn a cell number into a list index through those lists. Offline, stored books are
 * plain widgets in a scroll area, rebuilt only when their id list changes. Opening a result,
 * listing downloads and submitting a search also log usage events when a user is known.
 */
#include "BookshelfComponents.h"

#include "BookShelfCustomButtons.h"
#include "Components/AppFonts.h"
#include "Components/CustomAppBar.h"
#include "Components/CustomButton.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/CustomTextField.h"
#include "Components/FullVisibilityWatcher.h"
#include "Components/Glyphs.h"
#include "Components/HolderLink.h"
#include "Components/LazyGrid.h"
#include "Components/Styles.h"
#include "Components/UsageEventUser.h"
#include "EmptyBookShelfWidget.h"
#include "OfflineBooks.h"
#include "Providers/ConnectivityProvider.h"
#include "Providers/DownloadItemProvider.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/SearchItemProvider.h"
#include "Screens/Home/CompactBookPage.h"
#include "Shared/Home/SearchSuggestionsBooks.h"
#include "Utils/Logging.h"
#include "Utils/UsageEvents.h"
#include "l10n/AppLocalizations.h"
#include "l10n/CompactHomeTexts.h"
#include "l10n/HomeTexts.h"
#include "l10n/PickedTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
using Shelf = DownloadItemProvider;
using Accessor = QString (Shelf::*)(int) const;

// The accessors of one kind's search results.
struct ResultAccessors {
    // A pointer to the shelf's optional result list for the kind. The accessors below take a
    // position in that same list.
    std::optional<Shelf::Entries> Shelf::*list;
    Accessor thumbnail, title, author, size, link, totalPages, bookId, description;
};

// Any kind other than "book" or "article", the empty string included, gets the All table. So an
// unknown choice lists every result instead of nothing.
const ResultAccessors& accessorsOf(const QString& kind) {
    static const ResultAccessors book{
        &Shelf::searchBookItems,      &Shelf::searchBookBooksThumbNail, &Shelf::searchBookBookTitle,
        &Shelf::searchBookAuthorName, &Shelf::searchBookBookSize,       &Shelf::searchBookLink,
        &Shelf::searchBookTotalPages, &Shelf::searchBookBookId,         &Shelf::searchBookBookDescription};
    static const ResultAccessors article{
        &Shelf::searchArticleItems,          &Shelf::searchArticleBooksThumbNail,
        &Shelf::searchArticleBookTitle,      &Shelf::searchArticleAuthorName,
        &Shelf::searchArticleBookSize,       &Shelf::searchArticleLink,
        &Shelf::searchArticleTotalPages,     &Shelf::searchArticleBookId,
        &Shelf::searchArticleBookDescription};
    static const ResultAccessors all{
        &Shelf::searchAllItems,      &Shelf::searchAllBooksThumbNail, &Shelf::searchAllBookTitle,
        &Shelf::searchAllAuthorName, &Shelf::searchAllBookSize,       &Shelf::searchAllLink,
        &Shelf::searchAllTotalPages, &Shelf::searchAllBookId,         &Shelf::searchAllBookDescription};
    if (kind == QLatin1String("book"))
        return book;
    if (kind == QLatin1String("article"))
        return article;
    return all;
}

// A null result means the entry has no resource. The helpers below then fall back to their
// defaults.
const Model::FullResource* itemOf(const Model::DownloadDataModel& entry) {
    return entry.oResource ? &*entry.oResource : nullptr;
}

// An empty string counts as missing, so a blank title still shows the fallback.
QString valueOr(const std::optional<std::string>& value, const QString& fallback) {
    return value && !value->empty() ? QString::fromStdString(*value) : fallback;
}

std::optional<QString> linkOf(const QString& link) {
    // No address: the card says the server did not answer instead of opening nothing.
    return link.isEmpty() ? std::nullopt : std::optional<QString>(link);
}

// Each of these falls back when the resource is absent or its value is missing or empty: "Unknown"
// for title and author, "Science" for subject, "article" for type.
QString titleOf(const Model::FullResource* item) {
    return valueOr(item ? Model::firstValue(item->dctermsTitle) : std::nullopt, QStringLiteral("Unknown"));
}

QString authorOf(const Model::FullResource* item) {
    return valueOr(item ? Model::firstValue(item->dctermsCreator) : std::nullopt, QStringLiteral("Unknown"));
}

QString subjectOf(const Model::FullResource* item) {
    return valueOr(item ? Model::firstValue(item->dctermsSubject) : std::nullopt, QStringLiteral("Science"));
}

QString typeOf(const Model::FullResource* item) {
    return valueOr(item ? item->publicationType() : std::nullopt, QStringLiteral("article"));
}

// The book page of the result at a position of the kind's list.
BookPageComponents::Fields resultPage(const Shelf& shelf, const QString& kind, std::size_t index) {
    // The index must be within the kind's list, and the list must be present, since it is
    // dereferenced without a check. The callers bound it by resultCount or by m_shownResults.
    const ResultAccessors& a = accessorsOf(kind);
    const int i = int(index);
    const Model::FullResource* item = itemOf((*(shelf.*a.list))[index]);
    BookPageComponents::Fields page;
    page.bookTitle = (shelf.*a.title)(i);
    page.authorName = (shelf.*a.author)(i);
    page.thumbnail = (shelf.*a.thumbnail)(i);
    page.totalPages = (shelf.*a.totalPages)(i);
    page.bookSize = (shelf.*a.size)(i);
    page.descriptions = (shelf.*a.description)(i);
    page.link = linkOf((shelf.*a.link)(i));
    page.bookId = (shelf.*a.bookId)(i);
    page.bookSubjects = subjectOf(item);
    page.publicationType = typeOf(item);
    return page;
}

// An absent list (no search run yet) counts as zero results, so openResult's bound check turns
// every index away.
std::size_t resultCount(const Shelf& shelf, const QString& kind) {
    const auto& list = shelf.*accessorsOf(kind).list;
    return list ? list->size() : 0;
}

// A download's card: it opens the book in the reader and deletes the download.
SearchSuggestionsBooks::Fields entryCard(const Shelf& shelf, const FavoriteItemProvider& favourites,
                                         std::size_t index) {
    // Reads the download at the index from downloadItems, in the shelf's order. shelfIndex and
    // downloadId let the card delete exactly that entry.
    const int i = int(index);
    const Model::FullResource* item = itemOf(shelf.downloadItems[index]);
    SearchSuggestionsBooks::Fields card;
    card.title = titleOf(item);
    card.author = authorOf(item);
    card.coverUrl = shelf.getBooksThumbNail(i);
    card.sizeMb = shelf.getBookSize(i);
    card.description = shelf.getBookDescription(i);
    card.fileUrl = linkOf(shelf.getLink(i));
    card.itemType = typeOf(item);
    card.sampleUrl = item ? QString::fromStdString(item->sampleAddress()) : QString();
    card.itemId = shelf.getBookId(i);
    card.isFavourite = favourites.isItemFavorite(card.itemId);
    card.isShelfCard = true;
    card.showDelete = true;
    card.pageCount = shelf.getTotalPages(i);
    card.subject = subjectOf(item);
    card.shelfIndex = i;
    card.downloadId = shelf.getDeleteBookId(i);
    // Marks the card as a download listing rather than a search result.
    card.listKind = QStringLiteral("noSearch");
    return card;
}

// Whether a download is listed under the kind; one without a type counts as an article.
bool entryShown(const Model::DownloadDataModel& entry, const QString& kind) {
    const Model::FullResource* item = itemOf(entry);
    const std::optional<std::string> type = item ? item->publicationType() : std::nullopt;
    return HomeProvider::typeMatches(type ? QString::fromStdString(*type) : QStringLiteral("Article"), kind);
}

// The stored-book counterpart of entryShown: an empty type string is matched as "Article".
bool storedShown(const BookInfo& book, const QString& kind) {
    return HomeProvider::typeMatches(book.publicationType.empty()
                                         ? QStringLiteral("Article")
                                         : QString::fromStdString(book.publicationType),
                                     kind);
}

// Gives the box a layout holding the child centred and returns the box, so a spinner or button
// sits in the middle of its cell or page.
QWidget* centred(QWidget* child, QWidget* box) {
    auto* column = new QVBoxLayout(box);
    column->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

// Only cards have a heart. Other widgets, such as the downloads' last cell, and a missing
// favourites provider are skipped.
void updateHeart(QWidget* widget, const FavoriteItemProvider* favourites) {
    if (auto* card = qobject_cast<SearchSuggestionsBooks*>(widget); card && favourites)
        card->setFavourite(favourites->isItemFavorite(card->fields().itemId));
}
} // namespace

// m_stored has no parent here. It is owned once the scroll area takes it as its widget.
BookshelfComponents::BookshelfComponents(QWidget* parent)
    : SizedWidget(parent), m_column(new QVBoxLayout(this)), m_content(new QStackedWidget(this)),
      m_message(new QLabel(m_content)), m_results(new LazyGrid(1, 0.3, m_content)),
      m_entries(new LazyGrid(1, 0.3, m_content)), m_stored(new QWidget), m_busyTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("BookshelfComponents"));
    FieldOptions options;
    options.prefixIcon = Glyphs::icon(Glyphs::Glyph::Search, QColor(0xFFA3A3AB));
    options.keyboardAction = FieldOptions::KeyboardAction::Done;
    options.onSubmitted = [this](const QString& text) { submit(text); };
    m_search = new CustomTextField(options, this);
    PickedTexts::keepPlaceholder(m_search->lineEdit(), CompactHomeTexts::searchHint);
    m_buttons = new BookShelfCustomButtons(this);

    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_results->setObjectName(QStringLiteral("results"));
    m_entries->setObjectName(QStringLiteral("entries"));
    m_storedCells = new QVBoxLayout(m_stored);
    m_storedCells->addStretch(1);
    auto* storedArea = new QScrollArea(m_content);
    storedArea->setFrameShape(QFrame::NoFrame);
    storedArea->setWidgetResizable(true);
    storedArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    storedArea->setWidget(m_stored);
    // See-through, so the screen counts as fully visible.
    storedArea->viewport()->setAutoFillBackground(false);
    m_stored->setAutoFillBackground(false);
    // In the order of Content.
    m_content->addWidget(centred(new CustomProgressIndicator, new QWidget(m_content)));
    m_content->addWidget(m_message);
    m_content->addWidget(m_results);
    m_content->addWidget(m_entries);
    // The online empty panel (with "Download now") and, two pages on, the offline one; their
    // places must stay those of Content's EmptyOnline and EmptyOffline.
    m_content->addWidget(new EmptyBookShelfWidget(false, m_content));
    m_content->addWidget(storedArea);
    m_content->addWidget(new EmptyBookShelfWidget(true, m_content));

    m_column->setSpacing(12);
    m_column->addWidget(m_search);
    m_column->addWidget(m_buttons);
    m_column->addWidget(m_content, 1);
    // The first bar is the online one, matching m_barOnline's start value. rebuild swaps it when
    // connectivity differs.
    showAppBar(true);

    // A cell number is a position in m_shownResults, which holds the list index. The tap keeps
    // that index, so openResult reads the same result.
    m_results->setBuilder([this](int cell, QWidget* parentWidget) -> QWidget* {
        const std::size_t index = m_shownResults[std::size_t(cell)];
        const BookPageComponents::Fields page = resultPage(*m_link->get<Shelf>(), m_kind, index);
        SearchSuggestionsBooks::Fields card;
        card.title = page.bookTitle;
        card.author = page.authorName;
        card.coverUrl = page.thumbnail;
        card.sizeMb = page.bookSize;
        card.description = page.descriptions;
        card.fileUrl = page.link;
        card.itemType = page.publicationType;
        card.itemId = page.bookId;
        card.isFavourite = m_link->get<FavoriteItemProvider>()->isItemFavorite(page.bookId);
        card.pageCount = page.totalPages;
        card.subject = page.bookSubjects;
        auto* widget = new SearchSuggestionsBooks(std::move(card), parentWidget);
        widget->setOnTap([this, index] { openResult(index); });
        return widget;
    });
    // The key joins kind, the result's delete id and its index. A card is built again when the
    // kind changes or a different result lands at the same index.
    m_results->setKeyOf([this](int cell) -> QString {
        const std::size_t index = m_shownResults[std::size_t(cell)];
        const Shelf* shelf = m_link->get<Shelf>();
        const QString id = m_kind == QLatin1String("book")      ? shelf->searchDeleteBookBookId(int(index))
                           : m_kind == QLatin1String("article") ? shelf->searchDeleteArticleBookId(int(index))
                                                                : shelf->searchDeleteAllBookId(int(index));
        return m_kind + QLatin1Char('|') + id + QLatin1Char('|') + QString::number(index);
    });
    m_results->setUpdater(
        [this](int, QWidget* widget) { updateHeart(widget, m_link->get<FavoriteItemProvider>()); });

    // The count is the shown entries plus one, so exactly one cell, the last, falls past
    // m_shownEntries and becomes the empty, spinner or "Load more" cell.
    m_entries->setBuilder([this](int cell, QWidget* parentWidget) -> QWidget* {
        if (std::size_t(cell) < m_shownEntries.size()) {
            const std::size_t index = m_shownEntries[std::size_t(cell)];
            return new SearchSuggestionsBooks(
                entryCard(*m_link->get<Shelf>(), *m_link->get<FavoriteItemProvider>(), index), parentWidget);
        }
        auto* last = new QWidget(parentWidget);
        last->setObjectName(QStringLiteral("lastCell"));
        if (m_lastCell == LastCell::Spinner) {
            centred(new CustomProgressIndicator, last);
        } else if (m_lastCell == LastCell::LoadMore) {
            auto* button = new CustomButton(
                QColor(Styles::accent), QColor(Styles::accent), false, QString(), [this] { loadMore(); },
                true, true);
            button->setObjectName(QStringLiteral("loadMoreButton"));
            PickedTexts::keepText(button, HomeTexts::loadMore);
            centred(button, last);
        }
        return last;
    });
    // The last cell's key carries the LastCell value, so turning from Spinner to LoadMore builds
    // it again.
    m_entries->setKeyOf([this](int cell) -> QString {
        if (std::size_t(cell) >= m_shownEntries.size())
            return QStringLiteral("last|") + QString::number(int(m_lastCell));
        const std::size_t index = m_shownEntries[std::size_t(cell)];
        // The index goes into the card's delete: a card whose entry moved is built again.
        return m_link->get<Shelf>()->getDeleteBookId(int(index)) + QLatin1Char('|') + QString::number(index);
    });
    m_entries->setUpdater(
        [this](int, QWidget* widget) { updateHeart(widget, m_link->get<FavoriteItemProvider>()); });

    // Listens to the five providers; any change they report runs rebuild.
    m_link = new HolderLink(
        this,
        [this] {
            m_link->listen<SearchItemProvider>();
            m_link->listen<HomeProvider>();
            m_link->listen<Shelf>();
            m_link->listen<FavoriteItemProvider>();
            m_link->listen<ConnectivityProvider>();
        },
        [this] { rebuild(); });
    // The empty texts a rebuild picks follow a change of language; the lists stay.
    PickedTexts::onChange(this, [this] { rebuild(); });

    // Each full view shows the spinner for a moment; the tab's reload rule does the rest.
    m_busyTimer->setSingleShot(true);
    // m_busy starts true and the timer is started only on full visibility. So the spinner stays
    // until the screen first becomes fully visible and busyMs (1000 ms) has passed.
    m_busyTimer->setInterval(busyMs);
    connect(m_busyTimer, &QTimer::timeout, this, [this] {
        m_busy = false;
        rebuild();
    });
    auto* watcher = new FullVisibilityWatcher(this);
    connect(watcher, &FullVisibilityWatcher::becameFullyVisible, this, [this] {
        m_busy = true;
        m_busyTimer->start();
        rebuild();
    });
    // Sizes first, so the lists' cell heights are set before the first rebuild fills them.
    windowResized();
    rebuild();
}

QLineEdit* BookshelfComponents::searchField() const {
    return m_search->lineEdit();
}

// isHidden follows the field's own setting from rebuild, so it answers the same while the screen
// itself is not shown.
bool BookshelfComponents::searchShown() const {
    return !m_search->isHidden();
}

// The stack's index is the enum value; this holds only while the pages are added in Content's
// order.
BookshelfComponents::Content BookshelfComponents::shownContent() const {
    return Content(m_content->currentIndex());
}

// Empty whenever another page is shown, even if the label still holds an old text.
QString BookshelfComponents::message() const {
    return shownContent() == Content::Message ? m_message->text() : QString();
}

QStringList BookshelfComponents::storedIds() const {
    return shownContent() == Content::Stored ? m_storedIds : QStringList();
}

// Each call builds a new bar. replaceWidget returns the old layout item, which is deleted, and
// then the old bar itself; the first bar goes above the search field.
void BookshelfComponents::showAppBar(bool online) {
    CustomAppBar::Options options;
    // Offline the bar has nothing at its end: the reading lists need the server.
    options.isBookshelf = !online;
    auto* bar = new CustomAppBar(QString(), options, this);
    PickedTexts::keepText(bar->titleLabel(), {"Bookshelf", "Bibliothèque"});
    connect(bar, &CustomAppBar::menuRequested, this, &BookshelfComponents::menuRequested);
    if (m_appBar) {
        delete m_column->replaceWidget(m_appBar, bar);
        delete m_appBar;
    } else {
        m_column->insertWidget(0, bar);
    }
    m_appBar = bar;
    m_barOnline = online;
}

void BookshelfComponents::say(const QString& text) {
    m_message->setText(text);
    m_content->setCurrentIndex(int(Content::Message));
}

// Precedence: no providers gives the spinner. Text in the field gives results, even offline where
// the field is hidden. Then the busy spinner, then downloads when online, else stored books.
void BookshelfComponents::rebuild() {
    if (!m_link->providers()) {
        m_content->setCurrentIndex(int(Content::Spinner));
        return;
    }
    const bool online = m_link->get<ConnectivityProvider>()->isOnline();
    if (online != m_barOnline)
        showAppBar(online);
    m_search->setVisible(online);
    const QString kind = m_link->get<HomeProvider>()->currentBookshelfChoice();
    // Another list: its first cards show.
    if (kind != m_kind) {
        m_results->scrollToTop();
        m_entries->scrollToTop();
    }
    m_kind = kind;
    if (!searchField()->text().isEmpty())
        rebuildResults();
    else if (m_busy)
        m_content->setCurrentIndex(int(Content::Spinner));
    else if (online)
        rebuildEntries();
    else
        rebuildStored();
}

// The Book and Article lists are read only after the All list proved present and non-empty.
void BookshelfComponents::rebuildResults() {
    const Shelf* shelf = m_link->get<Shelf>();
    // Typed but never submitted: nothing was searched yet.
    if (!shelf->searchAllItems || shelf->searchAllItems->empty())
        return say(CompactHomeTexts::noDataFound.text(this));
    if (m_kind == QLatin1String("book") && shelf->searchBookItems->empty())
        return say(CompactHomeTexts::noBookFound.text(this));
    if (m_kind == QLatin1String("article") && shelf->searchArticleItems->empty())
        return say(CompactHomeTexts::noArticleFound.text(this));
    // Every result of the kind is shown, so m_shownResults is 0, 1, …, n−1.
    m_shownResults.resize(resultCount(*shelf, m_kind));
    for (std::size_t i = 0; i < m_shownResults.size(); ++i)
        m_shownResults[i] = i;
    m_content->setCurrentIndex(int(Content::Results));
    m_results->setCount(int(m_shownResults.size()));
    m_results->refresh();
}

// The Book and Article messages follow the shelf's bookCount and articleCount, not the filter
// below. A kind may pass these checks and still list no card.
void BookshelfComponents::rebuildEntries() {
    const Shelf* shelf = m_link->get<Shelf>();
    const auto& entries = shelf->downloadItems;
    if (entries.empty()) {
        m_content->setCurrentIndex(int(Content::EmptyOnline));
        return;
    }
    if (m_kind == QLatin1String("book") && shelf->bookCount == 0)
        return say(CompactHomeTexts::noBookFound.text(this));
    if (m_kind == QLatin1String("article") && shelf->articleCount == 0)
        return say(CompactHomeTexts::noArticleFound.text(this));
    m_shownEntries.clear();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entryShown(entries[i], m_kind))
            m_shownEntries.push_back(i);
    // A full first page may have more behind it.
    m_lastCell = entries.size() < std::size_t(pageSize) ? LastCell::Empty
                 : shelf->isLoading                     ? LastCell::Spinner
                                                        : LastCell::LoadMore;
    m_content->setCurrentIndex(int(Content::Entries));
    m_entries->setCount(int(m_shownEntries.size()) + 1);
    m_entries->refresh();
    logListedEntries();
}

// Runs after every rebuild of the downloads, so the same entries are logged again on each provider
// change. Nothing is logged when no user is known.
void BookshelfComponents::logListedEntries() {
    const std::optional<UsageEventUser> user = UsageEventUser::of(this);
    if (!user)
        return;
    const Shelf* shelf = m_link->get<Shelf>();
    for (const std::size_t index : m_shownEntries) {
        const Model::FullResource* item = itemOf(shelf->downloadItems[index]);
        UsageEvents::logBookEvent(QStringLiteral("tdl_click"),
                                  {{QStringLiteral("title_name"), titleOf(item)},
                                   {QStringLiteral("title_author"), authorOf(item)},
                                   {QStringLiteral("USER_ID_2"), user->hash},
                                   {QStringLiteral("screen_location"), QStringLiteral("Bookshelf")}},
                                  user->id);
    }
}

// Null books are skipped. The id list and the ordered books are gathered first so an unchanged
// list can leave the widgets as they are.
void BookshelfComponents::rebuildStored() {
    const auto& books = m_link->get<HomeProvider>()->storedBooks;
    if (books.empty()) {
        m_content->setCurrentIndex(int(Content::EmptyOffline));
        return;
    }
    m_content->setCurrentIndex(int(Content::Stored));
    QStringList ids;
    std::vector<std::shared_ptr<const BookInfo>> shown;
    for (const auto& book : books)
        if (book && storedShown(*book, m_kind)) {
            ids << QString::fromStdString(book->id);
            shown.push_back(book);
        }
    // The layout holds one item per card plus the trailing stretch, hence the +1 check.
    if (ids == m_storedIds && m_storedCells->count() == ids.size() + 1)
        return;
    // Removes every card but keeps the stretch at the end; new cards are inserted before it so
    // they stay packed at the top.
    while (m_storedCells->count() > 1) {
        QLayoutItem* item = m_storedCells->takeAt(0);
        delete item->widget();
        delete item;
    }
    for (const auto& book : shown)
        m_storedCells->insertWidget(m_storedCells->count() - 1, new OfflineBooks(book, false, m_stored));
    m_storedIds = ids;
}

// An empty submission or a missing shelf does nothing. The search runs before rebuild so the
// results page reads the new lists.
void BookshelfComponents::submit(const QString& text) {
    Shelf* shelf = m_link->get<Shelf>();
    if (text.isEmpty() || !shelf)
        return;
    shelf->searchInBookShelf(text);
    m_results->scrollToTop();
    rebuild();
    if (const std::optional<UsageEventUser> user = UsageEventUser::of(this))
        UsageEvents::logSearchEvent(
            {{QStringLiteral("search_term"), text},
             {QStringLiteral("search_type"), m_link->get<HomeProvider>()->currentBookshelfChoice()},
             {QStringLiteral("USER_ID_2"), user->hash},
             {QStringLiteral("screen_location"), QStringLiteral("Bookshelf")}},
            user->id);
}

// QPointer, since the shelf can be destroyed while the coroutine waits. The isLoading check keeps
// a second tap from starting another request.
QCoro::Task<> BookshelfComponents::loadMore() {
    QPointer<Shelf> shelf = m_link->get<Shelf>();
    if (!shelf || shelf->isLoading)
        co_return;
    // Asks for one page more than is held: 25 downloads ask for 50.
    const int count = int(shelf->downloadItems.size()) + pageSize;
    try {
        co_await shelf->getDownloadMoreItems(count);
    } catch (const std::exception& error) {
        qCDebug(lcCollections).noquote()
            << QStringLiteral("more downloads not loaded: ") + QString::fromUtf8(error.what());
    }
}

// An index past the kind's current list, for instance after a new search, is ignored.
void BookshelfComponents::openResult(std::size_t index) {
    const Shelf* shelf = m_link->get<Shelf>();
    if (!shelf || index >= resultCount(*shelf, m_kind))
        return;
    const BookPageComponents::Fields page = resultPage(*shelf, m_kind, index);
    // Nothing is logged when the book page was not pushed.
    if (!CompactBookPage::push(this, page))
        return;
    if (const std::optional<UsageEventUser> user = UsageEventUser::of(this))
        UsageEvents::logBookEvent(QStringLiteral("tdl_click"),
                                  {{QStringLiteral("click_type"), m_kind},
                                   {QStringLiteral("title_name"), page.bookTitle},
                                   {QStringLiteral("title_author"), page.authorName},
                                   {QStringLiteral("USER_ID_2"), user->hash},
                                   {QStringLiteral("screen_location"), QStringLiteral("Bookshelf")}},
                                  user->id);
}

// Side margins are 3% of the width and each card 26% of the height. The message font is the
// smaller of 4% of the width and 2.5% of the height: 400 by 800 gives min(16, 20) = 16.
void BookshelfComponents::windowResized() {
    const int side = px(0.03 * W());
    m_column->setContentsMargins(side, 0, side, 0);
    for (LazyGrid* list : {m_results, m_entries}) {
        list->setFixedCellHeight(px(0.26 * H()));
        list->setSpacing(0, 25);
    }
    m_message->setFont(AppFonts::outfit(std::min(0.04 * W(), 0.025 * H())));
}

void BookshelfComponents::mousePressEvent(QMouseEvent* event) {
    // A tap outside the controls takes the focus from the search field.
    searchField()->clearFocus();
    SizedWidget::mousePressEvent(event);
}
