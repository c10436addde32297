#pragma once

#include "Model/JsonFields.h"

#include <optional>
#include <string>

namespace Model {

// The "oa" and "o" entries of an annotation's "@context" object.
struct Context {
    std::optional<std::string> oa{}; // "oa"
    std::optional<std::string> o{};  // "o"

    static Context fromJson(const Json& json);
    Json toJson() const;
};

} // namespace Model
