/*
 * Reads and writes the access links, with the part variant deciding which sets are touched. It
 * also offers shortcuts to the cover and sample addresses. Under the recommendation variant,
 * reading and writing both handle "o:thumbnail_urls" alone, so thumbnailUrls and samples stay
 * empty on read and are left out on write.
 */
#include "Model/OModuleAccessLinks.h"

namespace Model {

OModuleAccessLinks OModuleAccessLinks::fromJson(const Json& json, PartVariant variant) {
    JsonFields::requireObject(json);
    OModuleAccessLinks result;
    if (variant == PartVariant::Recommendation) {
        result.oThumbnailUrls = JsonFields::part<ThumbnailSet>(json, "o:thumbnail_urls");
        // Returns early, so "thumbnail_urls" and "samples" are ignored even when present.
        return result;
    }
    result.thumbnailUrls = JsonFields::part<ThumbnailSet>(json, "thumbnail_urls");
    result.oThumbnailUrls = JsonFields::part<ThumbnailSet>(json, "o:thumbnail_urls");
    result.samples = JsonFields::part<Samples>(json, "samples");
    return result;
}

Json OModuleAccessLinks::toJson(PartVariant variant) const {
    Json json = JsonFields::newObject(3);
    if (variant != PartVariant::Recommendation) {
        JsonFields::putPart(json, "thumbnail_urls", thumbnailUrls);
    }
    JsonFields::putPart(json, "o:thumbnail_urls", oThumbnailUrls);
    if (variant != PartVariant::Recommendation) {
        JsonFields::putPart(json, "samples", samples);
    }
    return json;
}

std::optional<std::string> OModuleAccessLinks::coverAddress() const {
    // The cover comes only from "o:thumbnail_urls", never from "thumbnail_urls".
    return oThumbnailUrls ? oThumbnailUrls->large : std::nullopt;
}

std::string OModuleAccessLinks::sampleAddress() const {
    // Empty text stands both for missing samples and for a missing "original".
    return samples && samples->original ? *samples->original : std::string();
}

} // namespace Model
