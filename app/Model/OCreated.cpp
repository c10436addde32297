/*
 * Copies the "@value" and "@type" texts of a typed date literal between JSON and the struct
 * without interpreting either.
 */
#include "Model/OCreated.h"

namespace Model {

OCreated OCreated::fromJson(const Json& json) {
    JsonFields::requireObject(json);
    OCreated result;
    result.value = JsonFields::text(json, "@value");
    result.type = JsonFields::text(json, "@type");
    return result;
}

Json OCreated::toJson() const {
    Json json = JsonFields::newObject(2);
    JsonFields::put(json, "@value", value);
    JsonFields::put(json, "@type", type);
    return json;
}

} // namespace Model
