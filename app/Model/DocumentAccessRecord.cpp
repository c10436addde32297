/*
 * Converts the document access answer between JSON and its three text fields. Missing or null keys
 * stay absent, a non-text value fails the read, and writing always emits all three keys, with null
 * where a field is absent.
 */
#include "Model/DocumentAccessRecord.h"

namespace Model {

DocumentAccessRecord DocumentAccessRecord::fromJson(const Json& json) {
    JsonFields::requireObject(json);
    DocumentAccessRecord result;
    result.status = JsonFields::text(json, "status");
    result.deprecated = JsonFields::text(json, "deprecated");
    result.location = JsonFields::text(json, "location");
    return result;
}

Json DocumentAccessRecord::toJson() const {
    Json json = JsonFields::newObject(3);
    JsonFields::put(json, "status", status);
    JsonFields::put(json, "deprecated", deprecated);
    JsonFields::put(json, "location", location);
    return json;
}

} // namespace Model
