#pragma once

#include "Model/JsonFields.h"
#include "Model/PartVariant.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Model {

// The document file of a resource (the "original" media): its size in bytes and its address.
struct Original {
    std::optional<std::int64_t> filesize{}; // "filesize"
    std::optional<std::string> url{};       // "url"

    // The recommendation variant reads "filesize" leniently (lenientInteger).
    static Original fromJson(const Json& json, PartVariant variant = PartVariant::Common);
    Json toJson() const;
};

} // namespace Model
