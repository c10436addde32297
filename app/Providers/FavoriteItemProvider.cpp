#include "FavoriteItemProvider.h"

#include "HolderRequest.h"
#include "Providers.h"
#include "Services/GetFavoriteListService.h"
#include "Services/ResponseCache.h"
#include "Services/SingleItemFavoriteService.h"
#include "Utils/NoticeChannel.h"
#include "l10n/AppTexts.h"

#include <QPointer>
#include <QString>

FavoriteItemProvider::FavoriteItemProvider(Providers* providers)
    : QObject(providers), responseCache(ResponseCache::shared()) {}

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

QCoro::Task<Outcome<std::vector<Model::GetFavoriteItemModel>>>
FavoriteItemProvider::getFavoriteListItem(QString credential, QString identity, qint64 ownerId, bool isNew) {
    QPointer<FavoriteItemProvider> self(this);
    GetFavoriteListService service;
    service.cache = responseCache;
    Outcome<std::vector<Model::GetFavoriteItemModel>> outcome = co_await HolderRequest::keep(
        this, service.getFavoriteListItem(credential, identity, ownerId, isNew),
        [this](const std::vector<Model::GetFavoriteItemModel>& list) { setFavoriteItemList(list); });
    if (outcome.isRejected()) {
        NoticeChannel::post(AppTexts::somethingWentWrong.text() + QLatin1Char(' ') +
                            QString::number(outcome.status()));
        if (self)
            setResponseCode(outcome.status());
    } else if (outcome.isFailed()) {
        // What went wrong is for the debug log; the reader learns only that it did.
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
    }
    co_return outcome;
}

QCoro::Task<Outcome<BackendReply>> FavoriteItemProvider::sendItemFavorite(qint64 itemId, QString credential,
                                                                          QString identity) {
    SingleItemFavoriteService service;
    Outcome<BackendReply> outcome = co_await service.setItemFavorite(itemId, credential, identity);
    if (outcome && outcome->status != 200)
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
    co_return outcome;
}

void FavoriteItemProvider::forgetUser() {
    _favoriteItemList.clear();
    favoriteBookList.clear();
    favoriteArticleList.clear();
    responseCode = 200;
    Q_EMIT notified();
}
