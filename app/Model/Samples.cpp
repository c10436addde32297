/*
 * Reads and writes the single "original" address of a Samples record; fromJson requires a JSON
 * object before reading it.
 */
#include "Model/Samples.h"

namespace Model {

Samples Samples::fromJson(const Json& json) {
    JsonFields::requireObject(json);
    Samples result;
    result.original = JsonFields::text(json, "original");
    return result;
}

Json Samples::toJson() const {
    Json json = JsonFields::newObject(1);
    JsonFields::put(json, "original", original);
    return json;
}

} // namespace Model
