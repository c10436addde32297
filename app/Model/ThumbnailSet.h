#pragma once

#include "Model/JsonFields.h"

#include <optional>
#include <string>

namespace Model {

// Addresses of a resource's thumbnail image in three sizes.
struct ThumbnailSet {
    std::optional<std::string> large{};  // "large"
    std::optional<std::string> medium{}; // "medium"
    std::optional<std::string> square{}; // "square"

    static ThumbnailSet fromJson(const Json& json);
    Json toJson() const;
};

// The two thumbnail sets share one shape and one set of rules.
using ThumbnailDisplayUrls = ThumbnailSet;
using ThumbnailUrls = ThumbnailSet;

} // namespace Model
