/*
 * Fetches the assessing annotations of one resource, with the item id encoded as a query value,
 * and parses them into rating models. A non-200 answer is rejected with its status, and any
 * exception, from the transfer or the parser, becomes a failed Outcome carrying its description.
 */
#include "GetItemRatingService.h"

#include "BackendFrame.h"
#include "Utils/Logging.h"

using Ratings = std::vector<Model::GetItemRatingModel>;

QCoro::Task<Outcome<Ratings>> GetItemRatingService::getItemRating(QString itemId, KeyPair keys) {
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "GET", BackendFrame::apiUrl(
                       QStringLiteral("annotations?") + keys.query() + QStringLiteral("&resource_id=") +
                       BackendFrame::encodeQueryValue(itemId) + QStringLiteral("&motivation=assessing")));
        // Only 200 is read; any other status, even another 2xx, is rejected.
        if (reply.status != 200) {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("get item rating service status code ") + QString::number(reply.status);
            co_return Outcome<Ratings>::rejected(reply.status);
        }
        co_return Model::getItemRatingModelFromJson(BackendFrame::text(reply.body));
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("get item rating service exception ") + description;
        co_return Outcome<Ratings>::failed(description);
    }
}
