#pragma once

#include "BackendReply.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

// Adds one catalogue item to the user's favourites (a bookmarking annotation).
class SingleItemFavoriteService {
public:
    // The answer whatever its status (a rejected one also shows the generic toast); nothing on an
    // error of the request.
    QCoro::Task<std::optional<BackendReply>> setItemFavorite(QObject* context, qint64 itemId,
                                                             QString credential, QString identity);
    static QByteArray body(qint64 itemId);
};
