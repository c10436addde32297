#pragma once

#include "BackendReply.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

// Adds one catalogue item to the user's favourites (a bookmarking annotation).
class SingleItemFavoriteService {
public:
    // The answer whatever its status; a failure when the request fails.
    QCoro::Task<Outcome<BackendReply>> setItemFavorite(qint64 itemId, KeyPair keys);
    static QByteArray body(qint64 itemId);
};
