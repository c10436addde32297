#pragma once

#include "Model/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Model {

// A reference to another backend resource: its JSON-LD identifier and numeric id.
struct ResourceReference {
    std::optional<std::string> id{};   // "@id"
    std::optional<std::int64_t> oId{}; // "o:id"

    static ResourceReference fromJson(const Json& json);
    Json toJson() const;
};

// The four reference parts share one shape and one set of rules.
using OOwner = ResourceReference;
using OMedia = ResourceReference;
using OSite = ResourceReference;
using OAnnotation = ResourceReference;

} // namespace Model
