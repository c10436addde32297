#pragma once

#include "Model/JsonFields.h"

#include <cstdint>
#include <optional>

namespace Model {

// The access module's "available" figure of a resource.
struct OModuleAccessStats {
    std::optional<std::int64_t> available{}; // "available"

    static OModuleAccessStats fromJson(const Json& json);
    Json toJson() const;
};

} // namespace Model
