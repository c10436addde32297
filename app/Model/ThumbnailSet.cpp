/*
 * Converts a set of three thumbnail addresses to and from JSON; fromJson requires an object, and
 * each size is read and written under its own key.
 */
#include "Model/ThumbnailSet.h"

namespace Model {

ThumbnailSet ThumbnailSet::fromJson(const Json& json) {
    JsonFields::requireObject(json);
    ThumbnailSet result;
    result.large = JsonFields::text(json, "large");
    result.medium = JsonFields::text(json, "medium");
    result.square = JsonFields::text(json, "square");
    return result;
}

Json ThumbnailSet::toJson() const {
    Json json = JsonFields::newObject(3);
    JsonFields::put(json, "large", large);
    JsonFields::put(json, "medium", medium);
    JsonFields::put(json, "square", square);
    return json;
}

} // namespace Model
