/*
 * Fetches the commenting annotations of one resource, with the item id encoded as a query value,
 * and parses them into comment models. A non-200 answer is rejected with its status, and any
 * exception, from the transfer or the parser, becomes a failed Outcome carrying its description.
 */
#include "GetItemCommentService.h"

#include "BackendFrame.h"
#include "Utils/Logging.h"

using Comments = std::vector<Model::GetItemCommentModel>;

QCoro::Task<Outcome<Comments>> GetItemCommentService::getItemComment(QString itemId, KeyPair keys) {
    try {
        // Example: an id "a&b" is sent as resource_id=a%26b, so it cannot add a parameter of its
        // own.
        const BackendReply reply = co_await BackendFrame::send(
            "GET", BackendFrame::apiUrl(
                       QStringLiteral("annotations?") + keys.query() + QStringLiteral("&resource_id=") +
                       BackendFrame::encodeQueryValue(itemId) + QStringLiteral("&motivation=commenting")));
        if (reply.status != 200) {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("status code of get comment item service ") + QString::number(reply.status);
            co_return Outcome<Comments>::rejected(reply.status);
        }
        co_return Model::getItemCommentModelFromJson(BackendFrame::text(reply.body));
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("get item service exception ") + description;
        co_return Outcome<Comments>::failed(description);
    }
}
