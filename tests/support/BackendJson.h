#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Small pieces of the backend's JSON-LD answers that the route areas of the backend double share.
namespace BackendJson {
using Json = nlohmann::ordered_json;

QByteArray dump(const Json& json);
// The request body as JSON, or nothing when it is not JSON.
std::optional<Json> parse(const QByteArray& body);
// The request body when it is a JSON object, or nothing.
std::optional<Json> parseObject(const QByteArray& body);
// A property's list of one literal value.
Json valueList(const char* propertyLabel, int propertyId, const QString& value);
// "yyyy-MM-dd HH:mm:ss" in UTC, the backend's time format.
QString timestamp(const QDateTime& time);
// A typed date-time value ({"@value", "@type"}).
Json dateTime(const QDateTime& time);
// The head every resource of the backend starts with: "@context", "@id", "@type", "o:id".
Json resource(const std::string& base, const char* kind, int id, const char* type);
// A reference to a resource of the backend: {"@id": "<base>/api/<kind>/<id>", "o:id": id}.
Json reference(const std::string& base, const char* kind, int id);
} // namespace BackendJson
