/*
 * Builds an assessing annotation holding the rating string and a fixed format description, aimed
 * at one item by its resource id. It hands the annotation to AnnotationPost::send with its own log
 * prefix.
 */
#include "RatingService.h"

#include "AnnotationPost.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

QByteArray RatingService::body(qint64 itemId, const QString& rating) {
    Json body;
    body["oa:motivatedBy"] = Json::array({Json{{"@value", "assessing"}}});
    body["oa:hasBody"] = Json::array({Json{
        {"rdf:value", Json::array({Json{{"@value", rating.toStdString()}}})},
        {"dcterms:format", Json::array({Json{{"@value", "type: xs:positiveInteger, start: 1, end: 5"}}})}}});
    body["oa:hasTarget"] =
        Json::array({Json{{"oa:hasSource", Json::array({Json{{"value_resource_id", itemId}}})}}});
    return QByteArray::fromStdString(body.dump());
}

// The status handling and the capture of exceptions are left to AnnotationPost::send.
QCoro::Task<Outcome<BackendReply>> RatingService::giveRating(qint64 itemId, KeyPair keys, QString rating) {
    co_return co_await AnnotationPost::send(keys, body(itemId, rating),
                                            QStringLiteral("RatingService exception "));
}
