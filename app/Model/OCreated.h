#pragma once

#include "Model/JsonFields.h"

#include <optional>
#include <string>

namespace Model {

// A typed date literal, held as the backend sends it; nothing parses it.
struct OCreated {
    std::optional<std::string> value{}; // "@value"
    std::optional<std::string> type{};  // "@type"

    static OCreated fromJson(const Json& json);
    Json toJson() const;
};

} // namespace Model
