/*
 * Maps the twelve keys of an annotation source to optional fields, each read as text, integer or
 * boolean, and writes them back in the same order.
 */
#include "Model/OaHasSource.h"

namespace Model {

OaHasSource OaHasSource::fromJson(const Json& json) {
    using namespace JsonFields;
    requireObject(json);
    OaHasSource result;
    result.type = text(json, "type");
    result.propertyId = integer(json, "property_id");
    result.propertyLabel = text(json, "property_label");
    result.isPublic = boolean(json, "is_public");
    result.id = text(json, "@id");
    result.valueResourceId = integer(json, "value_resource_id");
    result.valueResourceName = text(json, "value_resource_name");
    result.url = text(json, "url");
    result.displayTitle = text(json, "display_title");
    result.thumbnailUrl = text(json, "thumbnail_url");
    result.thumbnailTitle = text(json, "thumbnail_title");
    result.thumbnailType = text(json, "thumbnail_type");
    return result;
}

Json OaHasSource::toJson() const {
    using namespace JsonFields;
    // 12 matches the number of keys put below; keep them in step when adding a field.
    Json json = newObject(12);
    put(json, "type", type);
    put(json, "property_id", propertyId);
    put(json, "property_label", propertyLabel);
    put(json, "is_public", isPublic);
    put(json, "@id", id);
    put(json, "value_resource_id", valueResourceId);
    put(json, "value_resource_name", valueResourceName);
    put(json, "url", url);
    put(json, "display_title", displayTitle);
    put(json, "thumbnail_url", thumbnailUrl);
    put(json, "thumbnail_title", thumbnailTitle);
    put(json, "thumbnail_type", thumbnailType);
    return json;
}

} // namespace Model
