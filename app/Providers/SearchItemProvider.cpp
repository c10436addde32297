/*
 * Holds search results in three lists plus the university books, with paging state per list for
 * "Load more". Any type other than "all" and "article" goes to the book list. beginSearch
 * increments m_generation, stores the query and resets paging. getItems then fetches page 1 per
 * type and drops answers that belong to an older generation. getMobileLoadMoreItems fetches
 * further pages until perPage new items arrive or the list stops growing. m_searchRunning and
 * m_universityRunning count running fetches, and updateLoader derives loader from both. forgetUser
 * also advances the generation, so answers still in flight are discarded.
 */
#include "SearchItemProvider.h"

#include "HolderRequest.h"
#include "Model/FileSize.h"
#include "Providers.h"
#include "RequiredPreference.h"
#include "Services/BackendFrame.h"
#include "Services/ResponseCache.h"
#include "Services/UniversityService.h"
#include "Utils/Logging.h"

#include <QPointer>
#include <QScopeGuard>

#include <set>

namespace {
const char* const kPlaceholderCover = "assets/images/article.png";

// Converts an optional backend string, using fallback when it is absent.
QString text(const std::optional<std::string>& value, const QString& fallback) {
    return value ? QString::fromStdString(*value) : fallback;
}
} // namespace

SearchItemProvider::SearchItemProvider(Providers* providers)
    : QObject(providers), responseCache(ResponseCache::shared()) {}

// The three search-list setters do not notify. getItems relies on its guard's updateLoader to
// notify once the fetch ends.
void SearchItemProvider::setSearchedItemList(Items list) {
    searchedItemList = std::move(list);
}

void SearchItemProvider::setSearchedBookItemList(Items list) {
    searchedBookItemList = std::move(list);
    qCDebug(lcHome).noquote() << "length of book list" << searchedBookItemList.size();
}

void SearchItemProvider::setSearchedArticleItemList(Items list) {
    searchedArticleItemList = std::move(list);
}

void SearchItemProvider::setUniversityItems(Items list) {
    universityItems = std::move(list);
    Q_EMIT notified();
}

void SearchItemProvider::setLoader(bool value) {
    loader = value;
    Q_EMIT notified();
}

void SearchItemProvider::setLoadMoreLoader(bool value) {
    loadMoreLoader = value;
    Q_EMIT notified();
}

// loader is true while a search fetch or a university fetch is still counted. It notifies on every
// call, even when the value is unchanged.
void SearchItemProvider::updateLoader() {
    setLoader(m_searchRunning > 0 || m_universityRunning > 0);
}

// Anything but "all" or "article" selects the book list: "book", "journal" and an empty type all
// return searchedBookItemList.
const SearchItemProvider::Items& SearchItemProvider::resultList(const QString& type) const {
    if (type == QLatin1String("all"))
        return searchedItemList;
    if (type == QLatin1String("article"))
        return searchedArticleItemList;
    return searchedBookItemList;
}

SearchItemProvider::Items& SearchItemProvider::resultListRef(const QString& type) {
    // The const_cast is sound because this overload is only reachable on a non-const holder.
    return const_cast<Items&>(resultList(type));
}

SearchItemProvider::Paging& SearchItemProvider::pagingOf(const QString& type) {
    if (type == QLatin1String("all"))
        return m_allPaging;
    if (type == QLatin1String("article"))
        return m_articlePaging;
    return m_bookPaging;
}

// Unlike getItems, this ignores m_generation and leaves paging untouched. A missing key pair is
// thrown out of the coroutine rather than returned as a failure.
QCoro::Task<Outcome<std::size_t>> SearchItemProvider::getSearchedItem(QString type, int perPage, QString text,
                                                                      int page) {
    QPointer<SearchItemProvider> self(this);
    const KeyPair keys = co_await RequiredPreference::keyPair();
    if (!self)
        co_return Outcome<std::size_t>::failed(QStringLiteral("the holder is gone"));
    SearchItemService service;
    Outcome<Items> outcome =
        co_await HolderRequest::ofSession(service.getSearchedItem(type, perPage, text, keys, page));
    if (!outcome)
        co_return Outcome<std::size_t>::failureOf(outcome);
    // The size is read before the list is moved into a setter.
    const std::size_t count = outcome->size();
    // When the holder is gone, the count is still returned, but nothing is stored.
    if (self) {
        if (type == QLatin1String("all"))
            setSearchedItemList(std::move(*outcome));
        else if (type == QLatin1String("article"))
            setSearchedArticleItemList(std::move(*outcome));
        else
            setSearchedBookItemList(std::move(*outcome));
    }
    co_return count;
}

QCoro::Task<Outcome<SearchItemProvider::Items>> SearchItemProvider::getUniversityBooks() {
    QPointer<SearchItemProvider> self(this);
    const KeyPair keys = co_await RequiredPreference::keyPair();
    const QString userId = co_await RequiredPreference::userId();
    if (!self)
        co_return Outcome<Items>::failed(QStringLiteral("the holder is gone"));
    // The counter goes up only after both stored values were read, so a throw from
    // RequiredPreference leaves the loader as it was.
    ++m_universityRunning;
    updateLoader();
    // The guard runs on every exit, including a throw. It checks self because decrementing a
    // destroyed holder's counter would touch freed memory.
    const auto done = qScopeGuard([this, self] {
        if (!self)
            return;
        --m_universityRunning;
        updateLoader();
    });
    UniversityService service;
    service.cache = responseCache;
    auto pending = HolderRequest::keep(this, service.getUniversityBooks(keys.identity, userId),
                                       [this](const Items& list) { setUniversityItems(list); });
    co_return co_await std::move(pending);
}

int SearchItemProvider::beginSearch(const QString& query) {
    ++m_generation;
    m_query = query;
    // The fetches of older searches no longer hold the loader up.
    m_searchRunning = 0;
    m_allPaging = m_bookPaging = m_articlePaging = Paging{};
    return m_generation;
}

QCoro::Task<Outcome<SearchItemService::Page>> SearchItemProvider::fetchPage(QString type, int perPage,
                                                                            QString text, int page) {
    // A missing key becomes a failed Outcome instead of an exception, so getItems and "Load more"
    // handle it like any refused request.
    KeyPair keys;
    try {
        keys = co_await RequiredPreference::keyPair();
    } catch (const std::exception& error) {
        co_return Outcome<SearchItemService::Page>::failed(BackendFrame::describe(error));
    }
    SearchItemService service;
    co_return co_await service.getSearchedPage(type, perPage, text, keys, page);
}

// pages counts the pages received. A page shorter than searchPageSize marks the end; for example,
// with a size of 20, a page of 12 items sets exhausted.
void SearchItemProvider::advance(Paging& paging, const SearchItemService::Page& page) {
    ++paging.pages;
    paging.exhausted = int(page.items.size()) < searchPageSize;
    paging.total = page.total;
}

// Growth needs at least one page received and no short page yet. When a total is known, it also
// needs fewer items held than the total: with total 45, 40 held can grow but 45 cannot.
bool SearchItemProvider::grows(const Paging& paging, std::size_t held) {
    return paging.pages > 0 && !paging.exhausted && (!paging.total || qint64(held) < *paging.total);
}

// A call made for an older search returns at once, before touching the loader count.
QCoro::Task<Outcome<SearchItemProvider::Items>> SearchItemProvider::getItems(QString type, int generation) {
    if (generation != m_generation)
        co_return Outcome<Items>::failed(QStringLiteral("a newer search has started"));
    QPointer<SearchItemProvider> self(this);
    ++m_searchRunning;
    updateLoader();
    // The captured generation makes the decrement skip when a newer search has already reset the
    // count.
    const auto done = qScopeGuard([this, self, generation] {
        if (!self || generation != m_generation)
            return;
        --m_searchRunning;
        updateLoader();
    });
    // Always page 1 of the current query; later pages come only through getMobileLoadMoreItems.
    Outcome<SearchItemService::Page> outcome = co_await fetchPage(type, searchPageSize, m_query, 1);
    if (!outcome)
        co_return Outcome<Items>::failureOf(outcome);
    if (!self)
        co_return std::move(outcome->items);
    if (generation != m_generation) {
        qCDebug(lcHome).noquote() << "answer of an older search dropped:" << type;
        co_return std::move(outcome->items);
    }
    Paging& paging = pagingOf(type);
    // Paging is reset and then advanced, so it describes page 1 alone, discarding the state of any
    // earlier "Load more".
    paging = Paging{};
    advance(paging, *outcome);
    // The items are copied, not moved, because they are also returned to the caller.
    if (type == QLatin1String("all"))
        setSearchedItemList(outcome->items);
    else if (type == QLatin1String("article"))
        setSearchedArticleItemList(outcome->items);
    else
        setSearchedBookItemList(outcome->items);
    co_return std::move(outcome->items);
}

bool SearchItemProvider::canLoadMore(const QString& type) const {
    // The const_cast only reuses pagingOf for reading; nothing is written through it.
    const Paging& paging = const_cast<SearchItemProvider*>(this)->pagingOf(type);
    // An empty list never offers "Load more", even when its paging says more pages exist.
    return !resultList(type).empty() && grows(paging, resultList(type).size());
}

QCoro::Task<Outcome<SearchItemProvider::Items>> SearchItemProvider::getMobileLoadMoreItems(QString type,
                                                                                           int perPage) {
    // A single flag guards "Load more" for all three types, so a second press on any list fails
    // while one is running.
    if (loadMoreLoader)
        co_return Outcome<Items>::failed(QStringLiteral("a \"Load more\" is running"));
    if (!canLoadMore(type))
        co_return Outcome<Items>::failed(QStringLiteral("nothing more to load"));
    QPointer<SearchItemProvider> self(this);
    // The generation and query are snapshotted so every page of this press uses the search it
    // began under. A change to either is detected below.
    const int generation = m_generation;
    const QString query = m_query;
    setLoadMoreLoader(true);
    const auto done = qScopeGuard([this, self] {
        if (self)
            setLoadMoreLoader(false);
    });
    // Works on a copy of the paging. The list and the paging are written back only at the end, so
    // a failed page leaves both unchanged.
    Paging paging = pagingOf(type);
    Items added;
    // Ids already shown, used to drop items that moved into a later page.
    std::set<std::int64_t> known;
    for (const Model::SearchItemModel& item : resultList(type))
        if (item.oId)
            known.insert(*item.oId);
    const std::size_t held = resultList(type).size();
    // The limit is checked before each page, so a press can add more than perPage. With perPage
    // 10, a page of 20 new items appends all 20.
    while (int(added.size()) < perPage && grows(paging, held + added.size())) {
        Outcome<SearchItemService::Page> page =
            co_await fetchPage(type, searchPageSize, query, paging.pages + 1);
        if (!page)
            co_return Outcome<Items>::failureOf(page); // the list stays as it was
        if (!self)
            co_return std::move(page->items);
        if (generation != m_generation) {
            qCDebug(lcHome).noquote() << "\"Load more\" of an older search dropped:" << type;
            co_return std::move(page->items);
        }
        advance(paging, *page);
        const std::size_t before = added.size();
        for (Model::SearchItemModel& item : page->items) {
            // An item that moved into an earlier page since is not shown twice.
            if (item.oId && !known.insert(*item.oId).second)
                continue;
            added.push_back(std::move(item));
        }
        // A page of items already held (a backend that repeats a page) ends the press: the next
        // one might bring nothing new either.
        if (added.size() == before)
            break;
    }
    // Items from earlier pages of this press are appended only when no fetch failed along the way.
    Items& list = resultListRef(type);
    list.insert(list.end(), added.begin(), added.end());
    pagingOf(type) = paging;
    co_return added;
}

// An index outside the list gives "0.1".
QString SearchItemProvider::sizeAt(const QString& type, std::size_t index) const {
    const Items& list = resultList(type);
    if (index >= list.size())
        return QStringLiteral("0.1");
    return QString::fromStdString(list[index].sizeInMegabytes());
}

QString SearchItemProvider::thumbnailAt(const QString& type, std::size_t index) const {
    const Items& list = resultList(type);
    if (index >= list.size())
        return QString::fromLatin1(kPlaceholderCover);
    const Model::SearchItemModel& item = list[index];
    // Types other than "all" and "article" default an untyped item to "book".
    const bool bookList = type != QLatin1String("all") && type != QLatin1String("article");
    // An item with no publication type takes the list's default, so an untyped item in the book
    // list tries its cover.
    const QString itemType =
        text(item.publicationType(), bookList ? QStringLiteral("book") : QStringLiteral("article"));
    // Exact: an item typed "Article" shows its own cover.
    if (itemType == QLatin1String("article"))
        return QString::fromLatin1(kPlaceholderCover);
    return text(item.coverAddress(), QString::fromLatin1(kPlaceholderCover));
}

QString SearchItemProvider::itemIdAt(const QString& type, std::size_t index) const {
    const Items& list = resultList(type);
    if (index >= list.size() || !list[index].oId)
        return QString();
    return QString::number(*list[index].oId);
}

// Gives nothing for an absent list, an index outside it, or an item without oId.
std::optional<QString> SearchItemProvider::getuniversityBookId(std::size_t i) const {
    if (!universityItems || i >= universityItems->size() || !(*universityItems)[i].oId)
        return std::nullopt;
    return QString::number(*(*universityItems)[i].oId);
}

QString SearchItemProvider::universityBookpublicationType(std::size_t i) const {
    if (!universityItems || i >= universityItems->size())
        return QStringLiteral("UNI");
    const std::optional<std::string> type = (*universityItems)[i].publicationType();
    // A stored type is lowercased, but the "UNI" default keeps its capitals.
    return type ? QString::fromStdString(*type).toLower() : QStringLiteral("UNI");
}

QString SearchItemProvider::getuniversityBookSize(std::size_t i) const {
    if (!universityItems || i >= universityItems->size())
        return QStringLiteral("0.1");
    const auto& media = (*universityItems)[i].oModuleAccessMedia;
    // Missing access media passes an empty optional to megabytesText.
    return QString::fromStdString(
        Model::FileSize::megabytesText(media ? media->originalFilesize() : std::optional<std::int64_t>()));
}

void SearchItemProvider::forgetUser() {
    searchedItemList.clear();
    searchedBookItemList.clear();
    searchedArticleItemList.clear();
    universityItems.reset();
    loader = false;
    loadMoreLoader = false;
    // Answers of a search still under way belong to the user who left.
    ++m_generation;
    m_query.clear();
    m_searchRunning = 0;
    m_allPaging = m_bookPaging = m_articlePaging = Paging{};
    Q_EMIT notified();
}
