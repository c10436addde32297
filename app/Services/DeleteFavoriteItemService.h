#pragma once

#include "BackendReply.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class ResponseCache;

// Removes one favourite; a success also drops the cached favourites list.
class DeleteFavoriteItemService {
public:
    ResponseCache* cache = nullptr;

    QCoro::Task<std::optional<BackendReply>> deleteItem(QString annotationId, QString credential,
                                                        QString identity, qint64 ownerId);
};
