/*
 * Converts a server date-time between JSON and its three parts. "timezone_type" must be a JSON
 * integer token within the signed 64-bit range, so a real such as 3.0 fails the read.
 */
#include "Model/Expire.h"

namespace Model {

Expire Expire::fromJson(const Json& json) {
    JsonFields::requireObject(json);
    Expire result;
    result.date = JsonFields::text(json, "date");
    result.timezoneType = JsonFields::integer(json, "timezone_type");
    result.timezone = JsonFields::text(json, "timezone");
    return result;
}

Json Expire::toJson() const {
    Json json = JsonFields::newObject(3);
    JsonFields::put(json, "date", date);
    JsonFields::put(json, "timezone_type", timezoneType);
    JsonFields::put(json, "timezone", timezone);
    return json;
}

} // namespace Model
