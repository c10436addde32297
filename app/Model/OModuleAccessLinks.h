#pragma once

#include "Model/JsonFields.h"
#include "Model/PartVariant.h"
#include "Model/Samples.h"
#include "Model/ThumbnailSet.h"

#include <optional>
#include <string>

namespace Model {

// The access module's links of a resource. The thumbnail sets are ThumbnailUrls under the light
// list items and ThumbnailDisplayUrls under a full resource; both have the same shape.
struct OModuleAccessLinks {
    std::optional<ThumbnailSet> thumbnailUrls{};  // "thumbnail_urls"
    std::optional<ThumbnailSet> oThumbnailUrls{}; // "o:thumbnail_urls"
    std::optional<Samples> samples{};             // "samples"

    // The recommendation variant reads "o:thumbnail_urls" only.
    static OModuleAccessLinks fromJson(const Json& json, PartVariant variant = PartVariant::Common);
    // The recommendation variant writes "o:thumbnail_urls" only.
    Json toJson(PartVariant variant = PartVariant::Common) const;

    // "large" of "o:thumbnail_urls": the cover that most lists show.
    std::optional<std::string> coverAddress() const;
    // "original" of "samples", empty text when missing.
    std::string sampleAddress() const;
};

} // namespace Model
