/*
 * Builds a bookmarking annotation that marks one item with category "fav" and value "1", then
 * posts it with the key pair in the query. The reply comes back whatever its status; only a thrown
 * exception becomes a failed Outcome.
 */
#include "SingleItemFavoriteService.h"

#include "BackendFrame.h"
#include "Utils/Logging.h"
#include "l10n/AppTexts.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// Static, so the body can be built without a service. Item 42 gives the target
// [{"oa:hasSource":[{"value_resource_id":42}]}], with the id as a JSON number, and ordered_json
// writes the keys in the order they are added here.
QByteArray SingleItemFavoriteService::body(qint64 itemId) {
    Json body;
    body["oa:motivatedBy"] = Json::array({Json{{"@value", "bookmarking"}}});
    body["oa:hasBody"] = Json::array({Json{{"rdf:value", Json::array({Json{{"@value", "1"}}})},
                                           {"curation:category", Json::array({Json{{"@value", "fav"}}})}}});
    body["oa:hasTarget"] =
        Json::array({Json{{"oa:hasSource", Json::array({Json{{"value_resource_id", itemId}}})}}});
    return QByteArray::fromStdString(body.dump());
}

QCoro::Task<Outcome<BackendReply>> SingleItemFavoriteService::setItemFavorite(qint64 itemId, KeyPair keys) {
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "POST", BackendFrame::apiUrl(QStringLiteral("annotations?") + keys.query()),
            BackendFrame::jsonHeaders(), body(itemId));
        // A status other than 200 is only logged; the caller judges reply.status itself.
        if (reply.status != 200)
            qCDebug(lcBackend).noquote() << AppTexts::somethingWentWrong.text(); // the text its caller shows
        co_return reply;
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("singleItemService exception ") + description;
        co_return Outcome<BackendReply>::failed(description);
    }
}
