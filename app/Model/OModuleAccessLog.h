#pragma once

#include "Model/JsonFields.h"

#include <optional>
#include <string>

namespace Model {

// One entry of a download record's access log.
struct OModuleAccessLog {
    std::optional<std::string> action{}; // "action"
    std::optional<std::string> date{};   // "date"
    std::optional<std::string> user{};   // "user"
    std::optional<std::string> site{};   // "site"

    static OModuleAccessLog fromJson(const Json& json);
    Json toJson() const;
};

} // namespace Model
