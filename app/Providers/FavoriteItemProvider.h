#pragma once

#include "Model/GetFavoriteItemModel.h"

#include <cstdint>
#include <vector>

#include <QObject>

class Providers;

class FavoriteItemProvider : public QObject {
    Q_OBJECT
public:
    explicit FavoriteItemProvider(Providers* providers);

    std::vector<Model::GetFavoriteItemModel> _favoriteItemList; // newest first
    int responseCode = 200;                                     // status of the last list fetch
    std::vector<std::int64_t> favoriteBookList;
    std::vector<std::int64_t> favoriteArticleList; // also the favourites without a type

    // Stores a fetched list, rebuilds the id lists, records status 200 and notifies.
    void setFavoriteItemList(std::vector<Model::GetFavoriteItemModel> list);
    // Stores the status of a failed fetch and notifies.
    void setResponseCode(int status);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
