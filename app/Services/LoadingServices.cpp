/*
 * Holds one table of loading steps in a function-local static that current, replace and reset read
 * and overwrite. Each default step finds the Providers of the given widget and awaits one
 * provider's request. When the widget has no Providers, the step does nothing and finishes at
 * once.
 */
#include "LoadingServices.h"

#include "Providers/DownloadItemProvider.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Providers/ReadingListProvider.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/SearchItemProvider.h"
#include "Providers/TopPicksProvider.h"
#include "Providers/UserDataProvider.h"

#include <QWidget>

namespace {
// Built from defaults() on the first call, then shared by current, replace and reset for the rest
// of the run.
LoadingServices& table() {
    static LoadingServices services = LoadingServices::defaults();
    return services;
}

namespace steps {
// Each request goes through the operation of the holder it fills; the holders of a screen that
// is gone are not filled.
QCoro::Task<> fetchRecommendations(QWidget* context) {
    if (Providers* providers = Providers::of(context))
        co_await providers->get<RecommendationProvider>()->fetchRecommendations();
}

// The arguments are fixed: the kind "all", page 1 and the query "science"; nothing from the
// Session is used.
QCoro::Task<> searchScience(QWidget* context) {
    if (Providers* providers = Providers::of(context))
        co_await providers->get<SearchItemProvider>()->getSearchedItem(QStringLiteral("all"), 1,
                                                                       QStringLiteral("science"));
}

QCoro::Task<> userInfo(QWidget* context, LoadingServices::Session session) {
    if (Providers* providers = Providers::of(context))
        co_await providers->get<UserDataProvider>()->getUserInfo(session.credential, session.identity);
}

QCoro::Task<> downloads(QWidget* context, LoadingServices::Session session) {
    // Both loading sequences ask for the first page of the bookshelf.
    if (Providers* providers = Providers::of(context))
        co_await providers->get<DownloadItemProvider>()->getDownloadedItems(
            session.credential, session.identity, 1, session.userId);
}

// Passes the numeric user id, unlike downloads, which sends the stored string.
QCoro::Task<> favorites(QWidget* context, LoadingServices::Session session) {
    if (Providers* providers = Providers::of(context))
        co_await providers->get<FavoriteItemProvider>()->getFavoriteListItem(
            session.credential, session.identity, session.userIdNumber);
}

QCoro::Task<> readingLists(QWidget* context, LoadingServices::Session session) {
    if (Providers* providers = Providers::of(context))
        co_await providers->get<ReadingListProvider>()->getUserReadingList(session.credential,
                                                                           session.identity);
}

QCoro::Task<> universityBooks(QWidget* context) {
    if (Providers* providers = Providers::of(context))
        co_await providers->get<SearchItemProvider>()->getUniversityBooks();
}

QCoro::Task<> topPicks(QWidget* context) {
    if (Providers* providers = Providers::of(context))
        co_await providers->get<TopPicksProvider>()->getTopPickBooks();
}

QCoro::Task<> addProfileInfo(QWidget* context) {
    if (Providers* providers = Providers::of(context))
        co_await providers->get<HomeProvider>()->addProfileInfo();
}
} // namespace steps
} // namespace

LoadingServices LoadingServices::defaults() {
    LoadingServices s;
    s.fetchRecommendations = [](QWidget* context) { return steps::fetchRecommendations(context); };
    // True only when the widget still has Providers and the optional recommendation list holds a
    // value.
    s.recommendationsLoaded = [](QWidget* context) {
        Providers* providers = Providers::of(context);
        return providers && providers->get<RecommendationProvider>()->recommendationList.has_value();
    };
    // These wrappers ignore the Session, so the steps they call take only the widget.
    s.searchScience = [](QWidget* context, Session) { return steps::searchScience(context); };
    s.userInfo = [](QWidget* context, Session session) { return steps::userInfo(context, session); };
    // The count the caller passes is dropped here; steps::downloads always sends its own fixed
    // page argument.
    s.downloads = [](QWidget* context, Session session, int) { return steps::downloads(context, session); };
    s.favorites = [](QWidget* context, Session session) { return steps::favorites(context, session); };
    s.readingLists = [](QWidget* context, Session session) { return steps::readingLists(context, session); };
    s.universityBooks = [](QWidget* context, Session) { return steps::universityBooks(context); };
    s.topPicks = [](QWidget* context, Session) { return steps::topPicks(context); };
    s.addProfileInfo = [](QWidget* context) { return steps::addProfileInfo(context); };
    // Reads the user model that an earlier request filled and sends no request itself. Each field
    // stays empty when there are no Providers, no user model, or that field is missing; for
    // example, a model with an id but no e-mail gives an id and no e-mail.
    s.userRecord = [](QWidget* context) {
        UserRecord record;
        Providers* providers = Providers::of(context);
        if (!providers)
            return record;
        const auto& user = providers->get<UserDataProvider>()->userDataModel;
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

LoadingServices& LoadingServices::current() {
    return table();
}

// Replaces every entry at once; an entry left empty in the new table throws std::bad_function_call
// when it is called.
void LoadingServices::replace(LoadingServices services) {
    table() = std::move(services);
}

// Builds a fresh default table rather than restoring an earlier instance.
void LoadingServices::reset() {
    table() = defaults();
}
