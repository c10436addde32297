#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

// The requests that the loading sequences and the tab roots' reload rule start, each filling its
// own state holder. The shell reaches them through this table so that each stands on its own
// service; tests put recording doubles in their place.
class LoadingServices {
public:
    // The stored API key pair and user id.
    struct Session {
        QString identity;
        QString credential;
        QString userId;      // as stored
        qint64 userIdNumber; // read as a whole number
    };
    // What the signed-in user's record gives the session start.
    struct UserRecord {
        std::optional<qint64> id;
        std::optional<QString> email;
    };

    using Step = std::function<QCoro::Task<>(QWidget* context, Session session)>;

    // RecommendationProvider.fetchRecommendations: never fails.
    std::function<QCoro::Task<>(QWidget* context)> fetchRecommendations;
    // True once the recommendations have been loaded in this run.
    std::function<bool(QWidget* context)> recommendationsLoaded;
    // The catalogue search of all kinds for "science", page 1, 1 item.
    Step searchScience;
    // UserDataService.getUserInfo with the key pair.
    Step userInfo;
    // DownloadItemService.getDownloadedItems with the key pair, the count and the user id.
    std::function<QCoro::Task<>(QWidget* context, Session session, int count)> downloads;
    // GetFavoriteListService.getFavoriteListItem with the shared response cache.
    Step favorites;
    // ReadingListProvider.getReadingListData.
    Step readingLists;
    // UniversityService.getUniversityBooks with the shared response cache.
    Step universityBooks;
    // TopPicksService.getTopPickBooks with the shared response cache (compact layout).
    Step topPicks;
    // HomeProvider.addProfileInfo.
    std::function<QCoro::Task<>(QWidget* context)> addProfileInfo;
    // The user record that the user-record request filled.
    std::function<UserRecord(QWidget* context)> userRecord;

    // The table in use; replace() puts another in its place (tests), reset() the default back.
    static LoadingServices& current();
    static void replace(LoadingServices services);
    static void reset();
    // The default table: the application's services.
    static LoadingServices defaults();
};
