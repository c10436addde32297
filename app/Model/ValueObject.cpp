/*
 * Holds the one reading and writing routine that every ValueObject instantiation forwards to, so
 * the eighteen property classes share one compiled body instead of a copy per template instance.
 */
#include "Model/ValueObject.h"

namespace Model::ValueObjectRules {

void read(const Json& json, std::optional<std::string>& type, std::optional<std::int64_t>& propertyId,
          std::optional<std::string>& propertyLabel, std::optional<bool>& isPublic,
          std::optional<std::string>& value) {
    JsonFields::requireObject(json);
    // Each out-parameter is assigned in turn from its own key after the object check.
    type = JsonFields::text(json, "type");
    propertyId = JsonFields::integer(json, "property_id");
    propertyLabel = JsonFields::text(json, "property_label");
    isPublic = JsonFields::boolean(json, "is_public");
    value = JsonFields::text(json, "@value");
}

Json write(const std::optional<std::string>& type, const std::optional<std::int64_t>& propertyId,
           const std::optional<std::string>& propertyLabel, const std::optional<bool>& isPublic,
           const std::optional<std::string>& value) {
    // Writes the same five keys that read takes, so a value object that is read and then written
    // keeps its keys.
    Json json = JsonFields::newObject(5);
    JsonFields::put(json, "type", type);
    JsonFields::put(json, "property_id", propertyId);
    JsonFields::put(json, "property_label", propertyLabel);
    JsonFields::put(json, "is_public", isPublic);
    JsonFields::put(json, "@value", value);
    return json;
}

} // namespace Model::ValueObjectRules
