#pragma once

#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class Providers;

// The requests that the loading sequence and the tab roots' reload rule start, each filling its
// own state holder. The sequence reaches them through this table so that each stands on its own
// service; tests put recording doubles in their place.
class LoadingSteps {
public:
    // The session's key pair and the stored user id.
    struct Session {
        KeyPair keys;
        QString userId;      // as stored
        qint64 userIdNumber; // read as a whole number
    };
    // What the signed-in user's record gives the session start.
    struct UserRecord {
        std::optional<qint64> id;
        std::optional<QString> email;
    };

    using Step = std::function<QCoro::Task<>(Providers& providers, Session session)>;

    // RecommendationProvider.fetchRecommendations: never fails.
    std::function<QCoro::Task<>(Providers& providers)> fetchRecommendations;
    // True once the recommendations have been loaded in this run.
    std::function<bool(Providers& providers)> recommendationsLoaded;
    // The catalogue search of all kinds for "science", page 1, 1 item.
    Step searchScience;
    // UserDataProvider.getUserInfo with the key pair.
    Step userInfo;
    // DownloadItemProvider.getDownloadedItems with the key pair, the count and the user id.
    std::function<QCoro::Task<>(Providers& providers, Session session, int count)> downloads;
    // FavoriteItemProvider.getFavoriteListItem with the key pair and the user id.
    Step favorites;
    // The reading-list names.
    Step readingLists;
    // SearchItemProvider.getUniversityBooks.
    Step universityBooks;
    // TopPicksProvider.getTopPickBooks (compact layout).
    Step topPicks;
    // HomeProvider.addProfileInfo.
    std::function<QCoro::Task<>(Providers& providers)> addProfileInfo;
    // The user record that the user-record request filled.
    std::function<UserRecord(Providers& providers)> userRecord;

    // The table in use; replace() puts another in its place (tests), reset() the default back.
    static LoadingSteps& current();
    static void replace(LoadingSteps steps);
    static void reset();
    // The default table: the application's services and holders.
    static LoadingSteps defaults();
};
