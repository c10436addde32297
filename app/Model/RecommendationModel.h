#pragma once

#include "Model/JsonFields.h"
#include "Model/OModuleAccessLinks.h"
#include "Model/OModuleAccessMedia.h"
#include "Model/ThumbnailSet.h"
#include "Model/ValueObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Model {

// One item of the home screen's recommendation shelf. Its id and the file sizes of its media are
// read leniently (_parseInt); its links hold "o:thumbnail_urls" only.
struct RecommendationModel {
    std::optional<std::int64_t> oId{};       // "o:id"
    std::optional<std::string> oThumbnail{}; // "o:thumbnail"
    std::optional<std::string> oTitle{};     // "o:title"
    std::optional<std::vector<DctermsTitle>> dctermsTitle{};
    std::optional<std::vector<DctermsDescription>> dctermsDescription{};
    std::optional<std::vector<TamselPublicationType>> tamselPublicationType{};
    std::optional<std::vector<DctermsSubject>> dctermsSubject{};
    std::optional<std::vector<BiboNumPages>> biboNumPages{};
    std::optional<std::vector<DctermsCreator>> dctermsCreator{};
    std::optional<OModuleAccessLinks> oModuleAccessLinks{}; // "o-module-access:links"
    std::optional<OModuleAccessMedia> oModuleAccessMedia{}; // "o-module-access:media"
    std::optional<ThumbnailUrls> thumbnailDisplayUrls{};    // "thumbnail_display_urls"

    static RecommendationModel fromJson(const Json& json);
    Json toJson() const;

    // Lenient integer reading: a JSON integer as it is; a text holding an integer literal
    // (surrounding white space, one sign, "0x" for hexadecimal); nothing for anything else or for
    // a number beyond the 64-bit range. Never fails.
    static std::optional<std::int64_t> _parseInt(const Json& value);

    // The first "tamsel:publicationType" value, as received.
    std::optional<std::string> publicationType() const;
    // "large" of "thumbnail_display_urls".
    std::optional<std::string> coverAddress() const;
    // "url" of the "original" media.
    std::optional<std::string> documentAddress() const;
    // "filesize" of the "main" media in megabytes; "0.1" when missing.
    std::string sizeInMegabytes() const;
};

// The recommendations answer (the "data" array, or the fallback list) as array text.
std::vector<RecommendationModel> recommendationsModelFromJson(std::string_view text);

} // namespace Model
