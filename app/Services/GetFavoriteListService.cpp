/*
 * Serves the favourites list from the response cache while its entry is fresh; otherwise it
 * fetches the list and stores the raw body for 86400 s, one day. The key joins identity and owner
 * id, the same key DeleteFavoriteItemService evicts.
 */
#include "GetFavoriteListService.h"

#include "BackendFrame.h"
#include "ResponseCache.h"
#include "Utils/Logging.h"

using namespace std::chrono_literals;
using Favourites = std::vector<Model::GetFavoriteItemModel>;

QCoro::Task<Outcome<Favourites>> GetFavoriteListService::getFavoriteListItem(KeyPair keys, qint64 ownerId,
                                                                             bool isNew) {
    const QString key = keys.identity + QLatin1Char('|') + QString::number(ownerId);
    try {
        // A cached body is parsed again on each hit; if it no longer parses, the catch turns that
        // into a failure.
        if (std::optional<ResponseCache::Entry> entry = isNew ? std::nullopt : cache->lookupFresh(key))
            co_return Model::getFavoriteItemModelFromJson(BackendFrame::text(entry->bytes));
        // A change of the list while this request runs outdates its answer.
        const quint64 started = cache->generation(key);
        const BackendReply reply = co_await BackendFrame::send(
            "GET",
            BackendFrame::apiUrl(QStringLiteral("annotations?") + keys.query() +
                                 QStringLiteral("&owner_id=") + QString::number(ownerId) +
                                 QStringLiteral("&motivation=bookmarking&sort_by=created&sort_order=desc")));
        if (reply.status != 200) {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("status code of favorite Service ") + QString::number(reply.status);
            co_return Outcome<Favourites>::rejected(reply.status);
        }
        Favourites list = Model::getFavoriteItemModelFromJson(BackendFrame::text(reply.body));
        // The generation read before the request goes with the store so the cache can judge
        // whether the list changed meanwhile. Storing after parsing keeps a body that fails to
        // parse out of the cache.
        cache->store(key, reply.body, 86400s, started); // only an answer that reads
        co_return list;
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("GetFavoriteListService exception ") + description;
        co_return Outcome<Favourites>::failed(description);
    }
}
