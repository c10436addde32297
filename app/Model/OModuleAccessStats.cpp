/*
 * Reads and writes the single "available" integer of the access statistics through
 * JsonFields::integer and put.
 */
#include "Model/OModuleAccessStats.h"

namespace Model {

OModuleAccessStats OModuleAccessStats::fromJson(const Json& json) {
    JsonFields::requireObject(json);
    OModuleAccessStats result;
    result.available = JsonFields::integer(json, "available");
    return result;
}

Json OModuleAccessStats::toJson() const {
    Json json = JsonFields::newObject(1);
    JsonFields::put(json, "available", available);
    return json;
}

} // namespace Model
