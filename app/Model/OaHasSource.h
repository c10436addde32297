#pragma once

#include "Model/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Model {

// One source of an annotation target: the annotated item as the backend describes it.
struct OaHasSource {
    std::optional<std::string> type{};              // "type"
    std::optional<std::int64_t> propertyId{};       // "property_id"
    std::optional<std::string> propertyLabel{};     // "property_label"
    std::optional<bool> isPublic{};                 // "is_public"
    std::optional<std::string> id{};                // "@id"
    std::optional<std::int64_t> valueResourceId{};  // "value_resource_id"
    std::optional<std::string> valueResourceName{}; // "value_resource_name"
    std::optional<std::string> url{};               // "url"
    std::optional<std::string> displayTitle{};      // "display_title"
    std::optional<std::string> thumbnailUrl{};      // "thumbnail_url"
    std::optional<std::string> thumbnailTitle{};    // "thumbnail_title"
    std::optional<std::string> thumbnailType{};     // "thumbnail_type"

    static OaHasSource fromJson(const Json& json);
    Json toJson() const;
};

} // namespace Model
