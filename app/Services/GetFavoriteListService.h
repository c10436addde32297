#pragma once

#include "Model/GetFavoriteItemModel.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class ResponseCache;

// The user's favourites (bookmarking annotations, newest first), cached for a day.
class GetFavoriteListService {
public:
    ResponseCache* cache = nullptr;

    // isNew skips the cached answer (the fresh one still replaces it).
    QCoro::Task<std::optional<std::vector<Model::GetFavoriteItemModel>>>
    getFavoriteListItem(QObject* context, QString credential, QString identity, qint64 ownerId,
                        bool isNew = false);
};
