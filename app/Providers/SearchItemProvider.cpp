#include "SearchItemProvider.h"

#include "Providers.h"
#include "Utils/Logging.h"

SearchItemProvider::SearchItemProvider(Providers* providers) : QObject(providers) {}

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
