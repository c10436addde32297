#pragma once

#include "Model/JsonFields.h"
#include "Model/PartVariant.h"

#include <cstdint>
#include <optional>

namespace Model {

// The main media file of a resource: its size in bytes.
struct Main {
    std::optional<std::int64_t> filesize{}; // "filesize"

    // The recommendation variant reads "filesize" leniently (lenientInteger).
    static Main fromJson(const Json& json, PartVariant variant = PartVariant::Common);
    Json toJson() const;
};

} // namespace Model
