#pragma once

#include "Model/FullResource.h"

namespace Model {

// The catalogue item behind an annotation ("target_sources"). The favourite use has no
// "tamsel:category" list, the reading-list use no "dcterms:title" list: neither is read nor written.
struct TargetSources : FullResource {
    enum class Use {
        Favorite,
        ReadingList,
    };

    // Set by fromJson; a record built in memory is a favourite's target unless told otherwise.
    Use use = Use::Favorite;

    static TargetSources fromJson(const Json& json, Use use);
    Json toJson() const;

    // The cover of the lists: "large" of the links' "o:thumbnail_urls" for a favourite, "large" of
    // "thumbnail_display_urls" for a reading-list entry.
    std::optional<std::string> coverAddress() const;
};

} // namespace Model
