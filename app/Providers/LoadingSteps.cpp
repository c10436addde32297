#include "LoadingSteps.h"

#include "HomeProvider.h"
#include "Providers.h"
#include "RecommendationProvider.h"
#include "Services/DownloadItemService.h"
#include "Services/GetFavoriteListService.h"
#include "Services/GetUserReadingListService.h"
#include "Services/ResponseCache.h"
#include "Services/SearchItemService.h"
#include "Services/TopPicksService.h"
#include "Services/UniversityService.h"
#include "Services/UserDataService.h"
#include "UserDataProvider.h"

namespace {
LoadingSteps& table() {
    static LoadingSteps steps = LoadingSteps::defaults();
    return steps;
}

// The services find the holders they fill through the frame's holders, which live for the run.
namespace steps {
QCoro::Task<> searchScience(Providers& providers) {
    SearchItemService service;
    co_await service.getSearchedItem(QStringLiteral("all"), &providers, 1, QStringLiteral("science"));
}

QCoro::Task<> userInfo(Providers& providers, LoadingSteps::Session session) {
    UserDataService service;
    co_await service.getUserInfo(&providers, session.credential, session.identity);
}

QCoro::Task<> downloads(Providers& providers, LoadingSteps::Session session) {
    DownloadItemService service;
    // Both loading sequences ask for the first page of the bookshelf.
    co_await service.getDownloadedItems(&providers, session.credential, session.identity, 1, session.userId);
}

QCoro::Task<> favorites(Providers& providers, LoadingSteps::Session session) {
    GetFavoriteListService service;
    service.cache = ResponseCache::shared();
    co_await service.getFavoriteListItem(&providers, session.credential, session.identity,
                                         session.userIdNumber);
}

QCoro::Task<> readingLists(Providers& providers, LoadingSteps::Session session) {
    GetUserReadingListService service;
    co_await service.getUserReadingList(&providers, session.credential, session.identity);
}

QCoro::Task<> universityBooks(Providers& providers) {
    UniversityService service;
    service.cache = ResponseCache::shared();
    co_await service.getUniversityBooks(&providers);
}

QCoro::Task<> topPicks(Providers& providers) {
    TopPicksService service;
    service.cache = ResponseCache::shared();
    co_await service.getTopPickBooks(&providers);
}
} // namespace steps
} // namespace

LoadingSteps LoadingSteps::defaults() {
    LoadingSteps s;
    s.fetchRecommendations = [](Providers& providers) {
        return providers.get<RecommendationProvider>()->fetchRecommendations();
    };
    s.recommendationsLoaded = [](Providers& providers) {
        return providers.get<RecommendationProvider>()->recommendationList.has_value();
    };
    s.searchScience = [](Providers& providers, Session) { return steps::searchScience(providers); };
    s.userInfo = [](Providers& providers, Session session) { return steps::userInfo(providers, session); };
    s.downloads = [](Providers& providers, Session session, int) {
        return steps::downloads(providers, session);
    };
    s.favorites = [](Providers& providers, Session session) { return steps::favorites(providers, session); };
    s.readingLists = [](Providers& providers, Session session) {
        return steps::readingLists(providers, session);
    };
    s.universityBooks = [](Providers& providers, Session) { return steps::universityBooks(providers); };
    s.topPicks = [](Providers& providers, Session) { return steps::topPicks(providers); };
    s.addProfileInfo = [](Providers& providers) { return providers.get<HomeProvider>()->addProfileInfo(); };
    s.userRecord = [](Providers& providers) {
        UserRecord record;
        const auto& user = providers.get<UserDataProvider>()->userDataModel;
        if (user) {
            if (user->oId)
                record.id = qint64(*user->oId);
            if (user->oEmail)
                record.email = QString::fromStdString(*user->oEmail);
        }
        return record;
    };
    return s;
}

LoadingSteps& LoadingSteps::current() {
    return table();
}

void LoadingSteps::replace(LoadingSteps steps) {
    table() = std::move(steps);
}

void LoadingSteps::reset() {
    table() = defaults();
}
