/*
 * Copies the four text fields of one access log entry between JSON and the struct, in the same key
 * order both ways.
 */
#include "Model/OModuleAccessLog.h"

namespace Model {

OModuleAccessLog OModuleAccessLog::fromJson(const Json& json) {
    JsonFields::requireObject(json);
    OModuleAccessLog result;
    result.action = JsonFields::text(json, "action");
    result.date = JsonFields::text(json, "date");
    result.user = JsonFields::text(json, "user");
    result.site = JsonFields::text(json, "site");
    return result;
}

Json OModuleAccessLog::toJson() const {
    Json json = JsonFields::newObject(4);
    JsonFields::put(json, "action", action);
    JsonFields::put(json, "date", date);
    JsonFields::put(json, "user", user);
    JsonFields::put(json, "site", site);
    return json;
}

} // namespace Model
