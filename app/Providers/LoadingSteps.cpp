/*
 * Holds one process-wide table of request functions, built from the application's providers on
 * first use; the loading sequence calls them through std::function members. replace() and reset()
 * overwrite that single table, which affects every later current() call and every copy taken after
 * it. Each default step fetches its provider from Providers and awaits one of its operations.
 */
#include "LoadingSteps.h"

#include "DownloadItemProvider.h"
#include "FavoriteItemProvider.h"
#include "HomeProvider.h"
#include "Providers.h"
#include "ReadingListProvider.h"
#include "RecommendationProvider.h"
#include "SearchItemProvider.h"
#include "TopPicksProvider.h"
#include "UserDataProvider.h"

namespace {
LoadingSteps& table() {
    // A function-local static, built by defaults() on the first call of current(), replace() or
    // reset().
    static LoadingSteps steps = LoadingSteps::defaults();
    return steps;
}

// Each request goes through the operation of the holder it fills; the holders live for the run.
namespace steps {
QCoro::Task<> searchScience(Providers& providers) {
    co_await providers.get<SearchItemProvider>()->getSearchedItem(QStringLiteral("all"), 1,
                                                                  QStringLiteral("science"));
}

// The Session is taken by value, so the coroutine frame keeps its own copy of the keys while
// suspended.
QCoro::Task<> userInfo(Providers& providers, LoadingSteps::Session session) {
    co_await providers.get<UserDataProvider>()->getUserInfo(session.keys);
}

QCoro::Task<> downloads(Providers& providers, LoadingSteps::Session session) {
    // Both loading sequences ask for the first page of the bookshelf.
    co_await providers.get<DownloadItemProvider>()->getDownloadedItems(session.keys, 1, session.userId);
}

QCoro::Task<> favorites(Providers& providers, LoadingSteps::Session session) {
    co_await providers.get<FavoriteItemProvider>()->getFavoriteListItem(session.keys, session.userIdNumber);
}

QCoro::Task<> readingLists(Providers& providers, LoadingSteps::Session session) {
    co_await providers.get<ReadingListProvider>()->getUserReadingList(session.keys);
}

QCoro::Task<> universityBooks(Providers& providers) {
    co_await providers.get<SearchItemProvider>()->getUniversityBooks();
}

QCoro::Task<> topPicks(Providers& providers) {
    co_await providers.get<TopPicksProvider>()->getTopPickBooks();
}
} // namespace steps
} // namespace

LoadingSteps LoadingSteps::defaults() {
    LoadingSteps s;
    s.fetchRecommendations = [](Providers& providers) {
        return providers.get<RecommendationProvider>()->fetchRecommendations();
    };
    s.recommendationsLoaded = [](Providers& providers) {
        // True as soon as the list holds a value, whatever it contains.
        return providers.get<RecommendationProvider>()->recommendationList.has_value();
    };
    // Steps that need no credentials ignore the Session they are handed.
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
    // A missing user model, id or e-mail leaves that field empty; the loading sequence then falls
    // back to the stored user id and an empty e-mail.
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

// Rebuilds the defaults rather than restoring a saved copy, so a table replaced in a test is fully
// discarded.
void LoadingSteps::reset() {
    table() = defaults();
}
