#pragma once

#include "Model/GetFavoriteItemModel.h"
#include "Services/BackendReply.h"
#include "Services/Outcome.h"

#include <cstdint>
#include <vector>

#include <QObject>

#include <qcoro/qcorotask.h>

class Providers;
class QTimer;
class ResponseCache;

class FavoriteItemProvider : public QObject {
    Q_OBJECT
public:
    explicit FavoriteItemProvider(Providers* providers);

    std::vector<Model::GetFavoriteItemModel> _favoriteItemList; // newest first
    int responseCode = 200;                                     // status of the last list fetch
    std::vector<std::int64_t> favoriteBookList;
    std::vector<std::int64_t> favoriteArticleList; // also the favourites without a type
    // The shared response cache of the favourites list (tests put another in its place).
    ResponseCache* responseCache;
    // Set while a favourite is being added or the list is being loaded.
    bool loader = false;
    void setLoader(bool value);

    // Whether the item (its id as decimal text) is among the favourites: false unless the last
    // load of the list ended with status 200 and the id is a whole number.
    bool isItemFavorite(const QString& itemId) const;
    // Adds a favourite: the record joins the lists at once (notifying), the backend is asked,
    // and "Added to favorites" follows only when it took it; otherwise the record leaves the lists
    // again. The loader is set meanwhile; the list is reloaded from the backend 30 ms after the
    // last addition. True when the backend took it. Never raises.
    QCoro::Task<bool> setItemFavorite(qint64 itemId, Model::GetFavoriteItemModel record);
    // Reloads the favourites of the signed-in user (from the response cache unless isNew), with
    // the loader set meanwhile; without a user id or key pair only a debug line. Never raises.
    QCoro::Task<> getFavoriteItemList(bool isNew = false);
    // The wait of the reload that follows an addition.
    static constexpr int reloadDelayMs = 30;

    // Stores a fetched list, rebuilds the id lists, records status 200 and notifies.
    void setFavoriteItemList(std::vector<Model::GetFavoriteItemModel> list);
    // Stores the status of a failed fetch and notifies.
    void setResponseCode(int status);

    // The favourites-list request (isNew skips the cached answer): a list goes to
    // setFavoriteItemList; a rejected status posts the generic failure text, a blank and the
    // status, then goes to setResponseCode; a failure posts the generic text alone.
    QCoro::Task<Outcome<std::vector<Model::GetFavoriteItemModel>>>
    getFavoriteListItem(QString credential, QString identity, qint64 ownerId, bool isNew = false);
    // The favourite addition: the answer whatever its status; a rejected status posts the generic
    // failure text.
    QCoro::Task<Outcome<BackendReply>> sendItemFavorite(qint64 itemId, QString credential, QString identity);

    // Forgets what it keeps of the signed-in user (sign-out).
    void forgetUser();

private:
    void scheduleReload();

    Providers* m_providers;
    QTimer* m_reload = nullptr;

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
