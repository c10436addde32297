#pragma once

#include "Model/JsonFields.h"
#include "Model/Main.h"
#include "Model/Original.h"
#include "Model/PartVariant.h"

#include <optional>
#include <string>

namespace Model {

// The media files of a resource.
struct OModuleAccessMedia {
    std::optional<Original> original{}; // "original"
    std::optional<Main> main{};         // "main"

    static OModuleAccessMedia fromJson(const Json& json, PartVariant variant = PartVariant::Common);
    Json toJson() const;

    // "url" of "original": the address the reader opens and the download fetches.
    std::optional<std::string> documentAddress() const;
    std::optional<std::int64_t> originalFilesize() const;
    std::optional<std::int64_t> mainFilesize() const;
};

} // namespace Model
