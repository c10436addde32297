#pragma once

#include "Model/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Model {

// A server date-time in three parts.
struct Expire {
    std::optional<std::string> date{};          // "date"
    std::optional<std::int64_t> timezoneType{}; // "timezone_type"
    std::optional<std::string> timezone{};      // "timezone"

    static Expire fromJson(const Json& json);
    Json toJson() const;
};

} // namespace Model
