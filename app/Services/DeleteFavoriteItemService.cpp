/*
 * Deletes one annotation by id. Only after a 200 does it evict the cached favourites list of that
 * identity and owner, so a failed or rejected delete leaves the cache as it was.
 */
#include "DeleteFavoriteItemService.h"

#include "BackendFrame.h"
#include "ResponseCache.h"
#include "Utils/Logging.h"

QCoro::Task<Outcome<BackendReply>> DeleteFavoriteItemService::deleteItem(QString annotationId, KeyPair keys,
                                                                         qint64 ownerId) {
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "DELETE", BackendFrame::apiUrl(QStringLiteral("annotations/") +
                                           BackendFrame::encodePathSegment(annotationId) + QLatin1Char('?') +
                                           keys.query()));
        if (reply.status != 200)
            co_return Outcome<BackendReply>::rejected(reply.status);
        // The key must match the one GetFavoriteListService builds (identity, '|', owner id), or
        // the stale list would stay cached. cache is used without a check, so it must be set
        // before the call.
        cache->remove(keys.identity + QLatin1Char('|') + QString::number(ownerId));
        co_return reply;
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("delete favorite item service exception ") +
                                            description;
        co_return Outcome<BackendReply>::failed(description);
    }
}
