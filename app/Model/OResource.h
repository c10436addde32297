#pragma once

#include "Model/FullResource.h"

namespace Model {

// The catalogue item behind one entry of the user's downloads ("o:resource").
struct OResource : FullResource {
    static OResource fromJson(const Json& json);
    Json toJson() const;

    // "large" of the links' "o:thumbnail_urls": the bookshelf's cover.
    std::optional<std::string> coverAddress() const;
};

} // namespace Model
