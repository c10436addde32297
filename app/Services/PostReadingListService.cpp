/*
 * Builds one describing annotation and posts it to the annotations endpoint with the key pair's
 * query. The annotation's body carries the title as its curation category, and its target lists
 * the given items as sources. Only a 200 counts as success: any other status becomes a rejection,
 * and any thrown exception is logged and turned into a failure carrying its description.
 */
#include "PostReadingListService.h"

#include "BackendFrame.h"
#include "Utils/Logging.h"

using Json = nlohmann::ordered_json;

// The targets are copied into the source list in their given order; an empty vector gives an empty
// source list, which is still sent.
QByteArray PostReadingListService::body(const std::vector<Json>& targets, const QString& title) {
    Json sources = Json::array();
    for (const Json& target : targets)
        sources.push_back(target);
    Json body;
    body["oa:motivatedBy"] = Json::array({Json{{"@value", "describing"}}});
    // The value, page list and start page are the same fixed strings for every list; only the
    // category changes with the title.
    body["oa:hasBody"] =
        Json::array({Json{{"rdf:value", Json::array({Json{{"@value", "1"}}})},
                          {"bibo:pages", Json::array({Json{{"@value", "1,2,3,4,5"}}})},
                          {"bibo:pageStart", Json::array({Json{{"@value", "4"}}})},
                          {"curation:category", Json::array({Json{{"@value", title.toStdString()}}})}}});
    body["oa:hasTarget"] = Json::array({Json{{"oa:hasSource", sources}}});
    return QByteArray::fromStdString(body.dump());
}

QCoro::Task<Outcome<BackendReply>> PostReadingListService::createReadingList(std::vector<Json> targets,
                                                                             KeyPair keys, QString title) {
    try {
        BackendFrame::Headers headers = BackendFrame::jsonHeaders();
        headers.append({QByteArray("Accept"), QByteArray("application/json")});
        const BackendReply reply = co_await BackendFrame::send(
            "POST", BackendFrame::apiUrl(QStringLiteral("annotations?") + keys.query()), headers,
            body(targets, title));
        if (reply.status != 200)
            co_return Outcome<BackendReply>::rejected(reply.status);
        co_return reply;
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("post reading list service exception: ") + description;
        co_return Outcome<BackendReply>::failed(description);
    }
}
