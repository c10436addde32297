#pragma once

#include "Model/Expire.h"
#include "Model/JsonFields.h"

#include <optional>
#include <string>

namespace Model {

// The access module's download state of a resource.
struct OModuleAccessDownload {
    std::optional<bool> available{};     // "available"
    std::optional<std::string> status{}; // "status"
    std::optional<std::string> url{};    // "url"
    std::optional<Expire> expire{};      // "expire"

    static OModuleAccessDownload fromJson(const Json& json);
    Json toJson() const;
};

} // namespace Model
