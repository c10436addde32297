#pragma once

#include "Model/GetFavoriteItemModel.h"
#include "Services/BackendReply.h"
#include "Services/Outcome.h"

#include <cstdint>
#include <vector>

#include <QObject>

#include <qcoro/qcorotask.h>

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
    // The shared response cache of the favourites list (tests put another in its place).
    ResponseCache* responseCache;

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

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
