#pragma once

#include "Model/JsonFields.h"

#include <optional>
#include <string>

namespace Model {

// Address of a resource's sample pages.
struct Samples {
    std::optional<std::string> original{}; // "original"

    static Samples fromJson(const Json& json);
    Json toJson() const;
};

} // namespace Model
