/*
 * Helpers that build and read the JSON the backend double's routes exchange. They parse request
 * bodies without throwing, build single-literal value lists and UTC timestamps, and make the
 * JSON-LD resource heads and references whose ids are URLs under the double's base.
 */
#include "BackendJson.h"

namespace BackendJson {

QByteArray dump(const Json& json) {
    return QByteArray::fromStdString(json.dump());
}

// Any parse exception, including one for an empty body, yields nothing instead of propagating.
std::optional<Json> parse(const QByteArray& body) {
    try {
        return Json::parse(body.toStdString());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Json> parseObject(const QByteArray& body) {
    std::optional<Json> json = parse(body);
    // A body that parses to an array, string or number is rejected. A failed parse passes through
    // as nothing.
    if (json && !json->is_object())
        return std::nullopt;
    return json;
}

Json valueList(const char* propertyLabel, int propertyId, const QString& value) {
    return Json::array({Json{{"type", "literal"},
                             {"property_id", propertyId},
                             {"property_label", propertyLabel},
                             {"is_public", true},
                             {"@value", value.toStdString()}}});
}

// The time is converted to UTC before formatting, so a local time is shifted first.
QString timestamp(const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

Json dateTime(const QDateTime& time) {
    return Json{{"@value", timestamp(time).toStdString()},
                {"@type", "http://www.w3.org/2001/XMLSchema#dateTime"}};
}

// Example: kind "items" and id 3 give "@id" equal to base + "/api/items/3".
Json resource(const std::string& base, const char* kind, int id, const char* type) {
    return Json{{"@context", base + "/api-context"},
                {"@id", base + "/api/" + kind + "/" + std::to_string(id)},
                {"@type", type},
                {"o:id", id}};
}

Json reference(const std::string& base, const char* kind, int id) {
    return Json{{"@id", base + "/api/" + kind + "/" + std::to_string(id)}, {"o:id", id}};
}

} // namespace BackendJson
