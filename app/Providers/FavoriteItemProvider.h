#pragma once

#include "Model/GetFavoriteItemModel.h"
#include "Services/BackendReply.h"
#include "Services/Outcome.h"
#include "Utils/KeyPair.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

class DebounceTimer;
class Providers;
class ResponseCache;

class FavoriteItemProvider : public QObject {
    Q_OBJECT
public:
    explicit FavoriteItemProvider(Providers* providers);

    std::vector<Model::GetFavoriteItemModel> _favoriteItemList; // newest first
    int responseCode = 200;                                     // status of the last list fetch
    std::vector<std::int64_t> favoriteBookList;
    std::vector<std::int64_t> favoriteArticleList; // also the favourites without a type
    std::optional<std::int64_t> ownerID;           // the owner of the last fetch
    std::vector<Model::GetFavoriteItemModel> filteredAllFavorites;
    std::vector<Model::GetFavoriteItemModel> filteredBookFavorites;
    std::vector<Model::GetFavoriteItemModel> filteredArticleFavorites;
    std::optional<QString> searchQuery; // absent when blank
    // The shared response cache of the favourites list (tests put another in its place).
    ResponseCache* responseCache;

    // Set while any operation of this holder runs (a count of them, so the first to end does not
    // clear it for the others).
    bool loader() const { return m_running > 0; }

    // Stores a fetched list, rebuilds the id lists, records status 200 and notifies.
    void setFavoriteItemList(std::vector<Model::GetFavoriteItemModel> list);
    // Stores the status of a failed fetch and notifies.
    void setResponseCode(int status);

    // Reloads the list for the signed-in user (key pair and owner read afresh, so a second user
    // never gets the first one's); isNew skips the cached answer. Skipped without a user.
    QCoro::Task<> getFavoriteItemList(bool isNew = false);
    // True when the last fetch succeeded and a record targets the catalogue item.
    bool isItemFavorite(const QString& itemId) const;
    // Optimistic add: the record shows at once; a request not answered with 200 takes it out
    // again ("Failed to add to favorites"). The record stays pending (it has no annotation id of
    // its own) until the reload 30 ms after the last change replaces the list.
    QCoro::Task<> setItemFavorite(std::int64_t itemId, Model::GetFavoriteItemModel record);
    // What a layout keeps of a favourite tap besides the favourite: the desktop records the
    // "favourite" activity, the compact layout logs its usage event instead.
    enum class Activity { Record, None };
    // The one favourite operation of every card and page: setItemFavorite, then the "favourite"
    // activity record when asked for (also when the backend did not take the favourite). True
    // when the backend kept it (a refused one has left the lists again by then). Never raises.
    QCoro::Task<bool> addFavourite(std::int64_t itemId, Model::GetFavoriteItemModel record,
                                   Activity activity);
    // Optimistic removal by the favourite's annotation id, put back at its place when the
    // backend does not take it; posts the failure or success text. A pending record is never
    // sent (its id is the catalogue item's, not an annotation's).
    QCoro::Task<> deleteDesktopFavoriteItem(QString failureText, QString recordId, QString successText);
    QCoro::Task<> deleteFavoriteItem(QString failureText, QString recordId, QString successText);
    // Whether the record of that id was added here and not yet confirmed by a reload.
    bool isPending(const QString& recordId) const;

    void setSearchQuery(const std::optional<QString>& query);
    // Title, author and ISBN of each record against the words of the query.
    void searchInFavorites(const QString& query);
    void clearFilteredFavorites();

    // Getters of one record of a list (the index must lie inside it).
    QString getItemID(int index) const;
    std::optional<QString> getItemOID(int index) const;
    QString getBookSize(int index) const;
    QString searchAllBookId(int index) const;
    QString searchBookBookId(int index) const;
    QString searchArticleBookId(int index) const;
    QString searchAllBookOId(int index) const;
    QString searchBookBookOId(int index) const;
    QString searchArticleBookOId(int index) const;
    QString searchAllBookSize(int index) const;
    QString searchBookBookSize(int index) const;
    QString searchArticleBookSize(int index) const;

    // The requests (also used by the loading sequence): the favourites list (isNew skips the
    // cached answer; a rejected status posts the generic text, a blank and the status, a failure
    // the generic text, a blank and what failed) and the addition, with their notices. Answers
    // that come after a sign-out are dropped.
    QCoro::Task<Outcome<std::vector<Model::GetFavoriteItemModel>>>
    getFavoriteListItem(KeyPair keys, qint64 ownerId, bool isNew = false);
    QCoro::Task<Outcome<BackendReply>> sendItemFavorite(qint64 itemId, KeyPair keys);

    // The 30 ms reload after the last change (tests put a manual one in its place).
    DebounceTimer* syncTimer() const { return _syncTimer; }
    void setSyncTimer(DebounceTimer* timer);

    // Forgets what it keeps of the signed-in user (sign-out).
    void forgetUser();

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();

private:
    struct Credentials {
        KeyPair pair;
        std::int64_t owner = 0;
    };
    QCoro::Task<Credentials> credentials();
    QCoro::Task<> removeFavourite(QString failureText, QString recordId, QString successText,
                                  const char* name);
    void refilter();
    void setLoader(bool running);
    void _syncFavoriteList();

    Providers* m_providers;
    DebounceTimer* _syncTimer = nullptr;
    int m_running = 0;
    std::multiset<std::int64_t> m_pending; // item ids of the optimistic records
};
