#pragma once

#include "BackendReply.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

class ResponseCache;

// Removes one favourite; a success also drops the cached favourites list.
class DeleteFavoriteItemService {
public:
    ResponseCache* cache = nullptr;

    // The answer of a 200; a rejected status or a failure otherwise.
    QCoro::Task<Outcome<BackendReply>> deleteItem(QString annotationId, KeyPair keys, qint64 ownerId);
};
