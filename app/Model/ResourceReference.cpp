/*
 * Converts a reference to another backend resource between a JSON object and its two fields;
 * fromJson first requires an object, then reads "@id" and "o:id".
 */
#include "Model/ResourceReference.h"

namespace Model {

ResourceReference ResourceReference::fromJson(const Json& json) {
    JsonFields::requireObject(json);
    ResourceReference result;
    result.id = JsonFields::text(json, "@id");
    result.oId = JsonFields::integer(json, "o:id");
    return result;
}

Json ResourceReference::toJson() const {
    Json json = JsonFields::newObject(2);
    JsonFields::put(json, "@id", id);
    JsonFields::put(json, "o:id", oId);
    return json;
}

} // namespace Model
