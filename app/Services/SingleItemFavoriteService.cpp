#include "SingleItemFavoriteService.h"

#include "BackendFrame.h"
#include "ServiceUi.h"
#include "Utils/Logging.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

QByteArray SingleItemFavoriteService::body(qint64 itemId) {
    Json body;
    body["oa:motivatedBy"] = Json::array({Json{{"@value", "bookmarking"}}});
    body["oa:hasBody"] = Json::array({Json{{"rdf:value", Json::array({Json{{"@value", "1"}}})},
                                           {"curation:category", Json::array({Json{{"@value", "fav"}}})}}});
    body["oa:hasTarget"] =
        Json::array({Json{{"oa:hasSource", Json::array({Json{{"value_resource_id", itemId}}})}}});
    return QByteArray::fromStdString(body.dump());
}

QCoro::Task<std::optional<BackendReply>> SingleItemFavoriteService::setItemFavorite(QObject* context,
                                                                                    qint64 itemId,
                                                                                    QString credential,
                                                                                    QString identity) {
    QPointer<QObject> guard(context);
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "POST",
            BackendFrame::apiUrl(QStringLiteral("annotations?") +
                                 BackendFrame::keyPairQuery(identity, credential)),
            BackendFrame::jsonHeaders(), body(itemId));
        if (reply.status != 200) {
            const QString text = ServiceUi::genericFailure(guard);
            qCDebug(lcBackend).noquote() << text;
            ServiceUi::showToast(text);
        }
        co_return reply;
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("singleItemService exception ") +
                                            BackendFrame::describe(error);
    }
    co_return std::nullopt;
}
