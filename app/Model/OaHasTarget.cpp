/*
 * Reads and writes the "oa:hasSource" list of an annotation target, each element through
 * OaHasSource.
 */
#include "Model/OaHasTarget.h"

namespace Model {

OaHasTarget OaHasTarget::fromJson(const Json& json) {
    JsonFields::requireObject(json);
    OaHasTarget result;
    result.oaHasSource = JsonFields::list<OaHasSource>(json, "oa:hasSource");
    return result;
}

Json OaHasTarget::toJson() const {
    Json json = JsonFields::newObject(1);
    JsonFields::putList(json, "oa:hasSource", oaHasSource);
    return json;
}

} // namespace Model
