#include "SearchItemProvider.h"

#include "HolderRequest.h"
#include "Providers.h"
#include "Services/BackendFrame.h"
#include "Services/ResponseCache.h"
#include "Services/SearchItemService.h"
#include "Services/UniversityService.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/Logging.h"

#include <QPointer>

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

QCoro::Task<Outcome<SearchItemProvider::Items>> SearchItemProvider::getSearchedItem(QString type, int perPage,
                                                                                    QString text) {
    QPointer<SearchItemProvider> self(this);
    const QString identity = co_await BackendFrame::requirePreference(CustomSharedPreference::identityKey);
    const QString credential =
        co_await BackendFrame::requirePreference(CustomSharedPreference::credentialKey);
    if (!self)
        co_return Outcome<Items>::failed(QStringLiteral("the holder is gone"));
    SearchItemService service;
    co_return co_await HolderRequest::keep(this,
                                           service.getSearchedItem(type, perPage, text, credential, identity),
                                           [this, type](const Items& list) {
                                               if (type == QLatin1String("all"))
                                                   setSearchedItemList(list);
                                               else if (type == QLatin1String("article"))
                                                   searchedArticleItemList = list;
                                               else
                                                   setSearchedBookItemList(list);
                                           });
}

QCoro::Task<Outcome<SearchItemProvider::Items>> SearchItemProvider::getUniversityBooks() {
    QPointer<SearchItemProvider> self(this);
    const QString identity = co_await BackendFrame::requirePreference(CustomSharedPreference::identityKey);
    co_await BackendFrame::requirePreference(CustomSharedPreference::credentialKey);
    const QString userId = co_await BackendFrame::requirePreference(CustomSharedPreference::userIdKey);
    if (!self)
        co_return Outcome<Items>::failed(QStringLiteral("the holder is gone"));
    setLoader(true);
    UniversityService service;
    service.cache = responseCache;
    Outcome<Items> outcome =
        co_await HolderRequest::keep(this, service.getUniversityBooks(identity, userId),
                                     [this](const Items& list) { setUniversityItems(list); });
    if (self)
        setLoader(false);
    co_return outcome;
}

void SearchItemProvider::forgetUser() {
    searchedItemList.clear();
    searchedBookItemList.clear();
    searchedArticleItemList.clear();
    universityItems.reset();
    loader = false;
    loadMoreLoader = false;
    Q_EMIT notified();
}
