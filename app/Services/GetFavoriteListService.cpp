#include "GetFavoriteListService.h"

#include "BackendFrame.h"
#include "Providers/FavoriteItemProvider.h"
#include "ResponseCache.h"
#include "ServiceUi.h"
#include "Utils/Logging.h"

#include <QPointer>

using namespace std::chrono_literals;

QCoro::Task<std::optional<std::vector<Model::GetFavoriteItemModel>>>
GetFavoriteListService::getFavoriteListItem(QObject* context, QString credential, QString identity,
                                            qint64 ownerId, bool isNew) {
    QPointer<QObject> guard(context);
    const QString key = identity + QLatin1Char('|') + QString::number(ownerId);
    try {
        std::optional<std::vector<Model::GetFavoriteItemModel>> list;
        if (std::optional<ResponseCache::Entry> entry = isNew ? std::nullopt : cache->lookupFresh(key)) {
            list = Model::getFavoriteItemModelFromJson(BackendFrame::text(entry->bytes));
        } else {
            // A change of the list while this request runs outdates its answer.
            const quint64 started = cache->generation(key);
            const BackendReply reply = co_await BackendFrame::send(
                "GET", BackendFrame::apiUrl(
                           QStringLiteral("annotations?") + BackendFrame::keyPairQuery(identity, credential) +
                           QStringLiteral("&owner_id=") + QString::number(ownerId) +
                           QStringLiteral("&motivation=bookmarking&sort_by=created&sort_order=desc")));
            if (reply.status != 200) {
                qCDebug(lcBackend).noquote()
                    << QStringLiteral("status code of favorite Service ") + QString::number(reply.status);
                ServiceUi::showToast(ServiceUi::genericFailure(guard) + QLatin1Char(' ') +
                                     QString::number(reply.status));
                if (auto* provider = BackendFrame::holder<FavoriteItemProvider>(guard))
                    provider->setResponseCode(reply.status);
                co_return std::nullopt;
            }
            list = Model::getFavoriteItemModelFromJson(BackendFrame::text(reply.body));
            cache->store(key, reply.body, 86400s, started); // only an answer that reads
        }
        if (auto* provider = BackendFrame::holder<FavoriteItemProvider>(guard))
            provider->setFavoriteItemList(*list);
        co_return list;
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("GetFavoriteListService exception ") +
                                            BackendFrame::describe(error);
        // What went wrong is for the debug log; the reader learns only that it did.
        ServiceUi::showToast(ServiceUi::genericFailure(guard));
    }
    co_return std::nullopt;
}
