/*
 * Reads and writes the two text entries of an annotation's "@context"; a missing or null entry
 * reads as absent and is written back as null.
 */
#include "Model/Context.h"

namespace Model {

Context Context::fromJson(const Json& json) {
    JsonFields::requireObject(json);
    Context result;
    result.oa = JsonFields::text(json, "oa");
    result.o = JsonFields::text(json, "o");
    return result;
}

Json Context::toJson() const {
    Json json = JsonFields::newObject(2);
    JsonFields::put(json, "oa", oa);
    JsonFields::put(json, "o", o);
    return json;
}

} // namespace Model
