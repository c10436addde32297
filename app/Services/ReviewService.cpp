/*
 * Builds a commenting annotation whose body is the review text and whose target is one item by
 * resource id. It posts the annotation through AnnotationPost::send with its own log prefix.
 */
#include "ReviewService.h"

#include "AnnotationPost.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

QByteArray ReviewService::body(qint64 itemId, const QString& text) {
    Json body;
    body["oa:motivatedBy"] = Json::array({Json{{"@value", "commenting"}}});
    // The text goes in unchanged; nlohmann::json escapes it when dumped.
    body["oa:hasBody"] =
        Json::array({Json{{"rdf:value", Json::array({Json{{"@value", text.toStdString()}}})}}});
    body["oa:hasTarget"] =
        Json::array({Json{{"oa:hasSource", Json::array({Json{{"value_resource_id", itemId}}})}}});
    return QByteArray::fromStdString(body.dump());
}

QCoro::Task<Outcome<BackendReply>> ReviewService::giveReview(qint64 itemId, KeyPair keys, QString text) {
    co_return co_await AnnotationPost::send(keys, body(itemId, text),
                                            QStringLiteral("review service exception "));
}
