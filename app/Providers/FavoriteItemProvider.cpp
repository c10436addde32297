#include "FavoriteItemProvider.h"

#include "HolderRequest.h"
#include "Providers.h"
#include "Services/BackendFrame.h"
#include "Services/GetFavoriteListService.h"
#include "Services/ResponseCache.h"
#include "Services/SingleItemFavoriteService.h"
#include "UserDataProvider.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/Logging.h"
#include "Utils/NoticeChannel.h"
#include "l10n/AppTexts.h"

#include <QPointer>
#include <QScopeGuard>
#include <QString>
#include <QTimer>

#include <algorithm>

FavoriteItemProvider::FavoriteItemProvider(Providers* providers)
    : QObject(providers), responseCache(ResponseCache::shared()), m_providers(providers) {}

void FavoriteItemProvider::setLoader(bool value) {
    loader = value;
    Q_EMIT notified();
}

bool FavoriteItemProvider::isItemFavorite(const QString& itemId) const {
    bool number = false;
    const qint64 id = itemId.toLongLong(&number);
    if (!number || responseCode != 200)
        return false;
    return std::any_of(_favoriteItemList.begin(), _favoriteItemList.end(), [id](const auto& record) {
        return record.targetSources && !record.targetSources->empty() &&
               record.targetSources->front().oId == id;
    });
}

QCoro::Task<bool> FavoriteItemProvider::setItemFavorite(qint64 itemId, Model::GetFavoriteItemModel record) {
    QPointer<FavoriteItemProvider> self(this);
    setLoader(true);
    const auto done = qScopeGuard([this, self] {
        if (!self)
            return;
        setLoader(false);
        scheduleReload();
    });
    std::optional<std::string> type;
    if (record.targetSources && !record.targetSources->empty())
        type = record.targetSources->front().publicationType();
    std::vector<std::int64_t>& ids = type && *type == "book" ? favoriteBookList : favoriteArticleList;
    _favoriteItemList.push_back(record);
    ids.push_back(itemId);
    Q_EMIT notified();
    bool taken = false;
    try {
        const QString identity =
            co_await BackendFrame::requirePreference(CustomSharedPreference::identityKey);
        const QString credential =
            co_await BackendFrame::requirePreference(CustomSharedPreference::credentialKey);
        const Outcome<BackendReply> outcome = co_await sendItemFavorite(itemId, credential, identity);
        taken = outcome && outcome->status == 200;
        if (outcome.isFailed())
            NoticeChannel::post(QStringLiteral("Failed to add to favorites"));
    } catch (const std::exception& error) {
        qCDebug(lcCollections).noquote() << "favourite not sent:" << BackendFrame::describe(error);
        NoticeChannel::post(QStringLiteral("Failed to add to favorites"));
    }
    if (!self)
        co_return taken;
    if (taken) {
        NoticeChannel::post(QStringLiteral("Added to favorites"));
        co_return true;
    }
    // The record the backend did not take leaves the lists again.
    const auto sameItem = [itemId](const Model::GetFavoriteItemModel& held) {
        return held.targetSources && !held.targetSources->empty() &&
               held.targetSources->front().oId == itemId;
    };
    const auto last = std::find_if(_favoriteItemList.rbegin(), _favoriteItemList.rend(), sameItem);
    if (last != _favoriteItemList.rend())
        _favoriteItemList.erase(std::next(last).base());
    std::vector<std::int64_t>& heldIds = type && *type == "book" ? favoriteBookList : favoriteArticleList;
    if (auto id = std::find(heldIds.rbegin(), heldIds.rend(), itemId); id != heldIds.rend())
        heldIds.erase(std::next(id).base());
    Q_EMIT notified();
    co_return false;
}

void FavoriteItemProvider::scheduleReload() {
    if (!m_reload) {
        m_reload = new QTimer(this);
        m_reload->setSingleShot(true);
        connect(m_reload, &QTimer::timeout, this, [this] { getFavoriteItemList(true); });
    }
    m_reload->start(reloadDelayMs);
}

QCoro::Task<> FavoriteItemProvider::getFavoriteItemList(bool isNew) {
    QPointer<FavoriteItemProvider> self(this);
    setLoader(true);
    const auto done = qScopeGuard([this, self] {
        if (self)
            setLoader(false);
    });
    try {
        CustomSharedPreference preference;
        qint64 ownerId = 0;
        const auto& user = m_providers->get<UserDataProvider>()->userDataModel;
        if (user && user->oId)
            ownerId = *user->oId;
        else
            ownerId = (co_await preference.getSPValue(CustomSharedPreference::userIdKey))
                          .value_or(QString())
                          .toLongLong();
        const QString identity =
            co_await BackendFrame::requirePreference(CustomSharedPreference::identityKey);
        const QString credential =
            co_await BackendFrame::requirePreference(CustomSharedPreference::credentialKey);
        if (!self)
            co_return;
        if (ownerId <= 0) {
            qCDebug(lcCollections) << "favourites not loaded: no signed-in user";
            co_return;
        }
        co_await getFavoriteListItem(credential, identity, ownerId, isNew);
    } catch (const std::exception& error) {
        qCDebug(lcCollections).noquote() << "favourites not loaded:" << BackendFrame::describe(error);
    }
}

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
    loader = false;
    if (m_reload)
        m_reload->stop();
    Q_EMIT notified();
}
