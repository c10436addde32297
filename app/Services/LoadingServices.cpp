#include "LoadingServices.h"

#include "Utils/Logging.h"

#include <QWidget>

namespace {
// Until the catalogue services are part of the build, the sequences run against steps that only
// write a debug line, and the recommendations count as loaded once fetched.
bool& fetched() {
    static bool value = false;
    return value;
}

QCoro::Task<> skipped(const char* name) {
    qCDebug(lcShell) << name << "is not available in this build";
    co_return;
}

LoadingServices& table() {
    static LoadingServices services = LoadingServices::defaults();
    return services;
}
} // namespace

LoadingServices LoadingServices::defaults() {
    LoadingServices s;
    s.fetchRecommendations = [](QWidget*) -> QCoro::Task<> {
        fetched() = true;
        return skipped("recommendations");
    };
    s.recommendationsLoaded = [](QWidget*) { return fetched(); };
    s.searchScience = [](QWidget*, Session) { return skipped("catalogue search"); };
    s.userInfo = [](QWidget*, Session) { return skipped("user record"); };
    s.downloads = [](QWidget*, Session, int) { return skipped("bookshelf"); };
    s.favorites = [](QWidget*, Session) { return skipped("favourites"); };
    s.readingLists = [](QWidget*, Session) { return skipped("reading lists"); };
    s.universityBooks = [](QWidget*, Session) { return skipped("university books"); };
    s.topPicks = [](QWidget*, Session) { return skipped("top picks"); };
    s.addProfileInfo = [](QWidget*) { return skipped("profile record"); };
    s.userRecord = [](QWidget*) { return UserRecord{}; };
    return s;
}

LoadingServices& LoadingServices::current() {
    return table();
}

void LoadingServices::replace(LoadingServices services) {
    table() = std::move(services);
}

void LoadingServices::reset() {
    table() = defaults();
}
