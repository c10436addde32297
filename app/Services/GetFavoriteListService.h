#pragma once

#include "Model/GetFavoriteItemModel.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

class ResponseCache;

// The user's favourites (bookmarking annotations, newest first), cached for a day.
class GetFavoriteListService {
public:
    ResponseCache* cache = nullptr;

    // isNew skips the cached answer (the fresh one still replaces it).
    QCoro::Task<Outcome<std::vector<Model::GetFavoriteItemModel>>>
    getFavoriteListItem(KeyPair keys, qint64 ownerId, bool isNew = false);
};
