#include "SearchItemProvider.h"

#include "HolderRequest.h"
#include "Model/FileSize.h"
#include "Providers.h"
#include "RequiredPreference.h"
#include "Services/BackendFrame.h"
#include "Services/ResponseCache.h"
#include "Services/SearchItemService.h"
#include "Services/UniversityService.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/Logging.h"

#include <QPointer>
#include <QScopeGuard>

#include <set>

namespace {
const char* const kPlaceholderCover = "assets/images/article.png";

QString text(const std::optional<std::string>& value, const QString& fallback) {
    return value ? QString::fromStdString(*value) : fallback;
}
} // namespace

SearchItemProvider::SearchItemProvider(Providers* providers)
    : QObject(providers), responseCache(ResponseCache::shared()) {}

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

void SearchItemProvider::updateLoader() {
    setLoader(m_searchRunning > 0 || m_universityRunning > 0);
}

const SearchItemProvider::Items& SearchItemProvider::resultList(const QString& type) const {
    if (type == QLatin1String("all"))
        return searchedItemList;
    if (type == QLatin1String("article"))
        return searchedArticleItemList;
    return searchedBookItemList;
}

SearchItemProvider::Items& SearchItemProvider::resultListRef(const QString& type) {
    return const_cast<Items&>(resultList(type));
}

SearchItemProvider::Paging& SearchItemProvider::pagingOf(const QString& type) {
    if (type == QLatin1String("all"))
        return m_allPaging;
    if (type == QLatin1String("article"))
        return m_articlePaging;
    return m_bookPaging;
}

QCoro::Task<Outcome<SearchItemProvider::Items>> SearchItemProvider::getSearchedItem(QString type, int perPage,
                                                                                    QString text, int page) {
    QPointer<SearchItemProvider> self(this);
    const KeyPair keys = co_await RequiredPreference::keyPair();
    if (!self)
        co_return Outcome<Items>::failed(QStringLiteral("the holder is gone"));
    SearchItemService service;
    auto pending = HolderRequest::keep(this, service.getSearchedItem(type, perPage, text, keys, page),
                                       [this, type](const Items& list) {
                                           if (type == QLatin1String("all"))
                                               setSearchedItemList(list);
                                           else if (type == QLatin1String("article"))
                                               setSearchedArticleItemList(list);
                                           else
                                               setSearchedBookItemList(list);
                                       });
    co_return co_await std::move(pending);
}

QCoro::Task<Outcome<SearchItemProvider::Items>> SearchItemProvider::getUniversityBooks() {
    QPointer<SearchItemProvider> self(this);
    const KeyPair keys = co_await RequiredPreference::keyPair();
    const QString userId = co_await RequiredPreference::value(CustomSharedPreference::userIdKey);
    if (!self)
        co_return Outcome<Items>::failed(QStringLiteral("the holder is gone"));
    ++m_universityRunning;
    updateLoader();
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

QCoro::Task<Outcome<SearchItemProvider::Items>> SearchItemProvider::fetchPage(QString type, int perPage,
                                                                              QString text, int page) {
    KeyPair keys;
    try {
        keys = co_await RequiredPreference::keyPair();
    } catch (const std::exception& error) {
        co_return Outcome<Items>::failed(BackendFrame::describe(error));
    }
    SearchItemService service;
    co_return co_await service.getSearchedItem(type, perPage, text, keys, page);
}

QCoro::Task<Outcome<SearchItemProvider::Items>> SearchItemProvider::getItems(QString type, int generation) {
    if (generation != m_generation)
        co_return Outcome<Items>::failed(QStringLiteral("a newer search has started"));
    QPointer<SearchItemProvider> self(this);
    ++m_searchRunning;
    updateLoader();
    const auto done = qScopeGuard([this, self, generation] {
        if (!self || generation != m_generation)
            return;
        --m_searchRunning;
        updateLoader();
    });
    Outcome<Items> outcome = co_await fetchPage(type, searchPageSize, m_query, 1);
    if (!self)
        co_return outcome;
    if (generation != m_generation) {
        qCDebug(lcHome).noquote() << "answer of an older search dropped:" << type;
        co_return outcome;
    }
    if (outcome) {
        Paging& paging = pagingOf(type);
        paging.pages = 1;
        paging.exhausted = int(outcome->size()) < searchPageSize;
        if (type == QLatin1String("all"))
            setSearchedItemList(*outcome);
        else if (type == QLatin1String("article"))
            setSearchedArticleItemList(*outcome);
        else
            setSearchedBookItemList(*outcome);
    }
    co_return outcome;
}

bool SearchItemProvider::canLoadMore(const QString& type) const {
    const Paging& paging = const_cast<SearchItemProvider*>(this)->pagingOf(type);
    return !resultList(type).empty() && paging.pages > 0 && !paging.exhausted;
}

QCoro::Task<Outcome<SearchItemProvider::Items>> SearchItemProvider::getMobileLoadMoreItems(QString type,
                                                                                           int perPage) {
    if (loadMoreLoader)
        co_return Outcome<Items>::failed(QStringLiteral("a \"Load more\" is running"));
    if (!canLoadMore(type))
        co_return Outcome<Items>::failed(QStringLiteral("nothing more to load"));
    QPointer<SearchItemProvider> self(this);
    const int generation = m_generation;
    const QString query = m_query;
    setLoadMoreLoader(true);
    const auto done = qScopeGuard([this, self] {
        if (self)
            setLoadMoreLoader(false);
    });
    Paging paging = pagingOf(type);
    Items added;
    std::set<std::int64_t> known;
    for (const Model::SearchItemModel& item : resultList(type))
        if (item.oId)
            known.insert(*item.oId);
    while (int(added.size()) < perPage && !paging.exhausted) {
        Outcome<Items> page = co_await fetchPage(type, searchPageSize, query, paging.pages + 1);
        if (!self)
            co_return page;
        if (generation != m_generation) {
            qCDebug(lcHome).noquote() << "\"Load more\" of an older search dropped:" << type;
            co_return page;
        }
        if (!page)
            co_return page; // the list stays as it was
        ++paging.pages;
        paging.exhausted = int(page->size()) < searchPageSize;
        for (Model::SearchItemModel& item : *page) {
            // An item that moved into an earlier page since is not shown twice.
            if (item.oId && !known.insert(*item.oId).second)
                continue;
            added.push_back(std::move(item));
        }
    }
    Items& list = resultListRef(type);
    list.insert(list.end(), added.begin(), added.end());
    pagingOf(type) = paging;
    co_return added;
}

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
    const bool bookList = type != QLatin1String("all") && type != QLatin1String("article");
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

std::optional<QString> SearchItemProvider::getuniversityBookId(std::size_t i) const {
    if (!universityItems || i >= universityItems->size() || !(*universityItems)[i].oId)
        return std::nullopt;
    return QString::number(*(*universityItems)[i].oId);
}

QString SearchItemProvider::universityBookpublicationType(std::size_t i) const {
    if (!universityItems || i >= universityItems->size())
        return QStringLiteral("UNI");
    const std::optional<std::string> type = (*universityItems)[i].publicationType();
    return type ? QString::fromStdString(*type).toLower() : QStringLiteral("UNI");
}

QString SearchItemProvider::getuniversityBookSize(std::size_t i) const {
    if (!universityItems || i >= universityItems->size())
        return QStringLiteral("0.1");
    const auto& media = (*universityItems)[i].oModuleAccessMedia;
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
