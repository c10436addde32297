#include "FavoriteItemProvider.h"

#include "Providers.h"

#include <QString>

FavoriteItemProvider::FavoriteItemProvider(Providers* providers) : QObject(providers) {}

void FavoriteItemProvider::setFavoriteItemList(std::vector<Model::GetFavoriteItemModel> list) {
    _favoriteItemList = std::move(list);
    responseCode = 200;
    favoriteBookList.clear();
    favoriteArticleList.clear();
    for (const Model::GetFavoriteItemModel& record : _favoriteItemList) {
        const std::int64_t id = record.oId.value_or(0);
        if (!record.targetSources || record.targetSources->empty()) {
            favoriteArticleList.push_back(id);
            continue;
        }
        const Model::TargetSources& target = record.targetSources->front();
        if (!target.tamselPublicationType || target.tamselPublicationType->empty()) {
            favoriteArticleList.push_back(id);
            continue;
        }
        const std::optional<std::string> type = target.publicationType();
        if (!type)
            continue; // a value without text counts as neither
        const QString lower = QString::fromStdString(*type).toLower();
        if (lower == QLatin1String("book"))
            favoriteBookList.push_back(id);
        else if (lower == QLatin1String("article"))
            favoriteArticleList.push_back(id);
    }
    Q_EMIT notified();
}

void FavoriteItemProvider::setResponseCode(int status) {
    responseCode = status;
    Q_EMIT notified();
}
