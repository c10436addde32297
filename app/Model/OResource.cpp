/*
 * Reads and writes the download's catalogue item through FullResource's shared field handling with
 * title and category on, using the same flags both ways. The cover comes from the access links.
 */
#include "Model/OResource.h"

namespace Model {

OResource OResource::fromJson(const Json& json) {
    OResource result;
    result.readFields(json, {.title = true, .category = true});
    return result;
}

Json OResource::toJson() const {
    return writeFields({.title = true, .category = true});
}

std::optional<std::string> OResource::coverAddress() const {
    return oModuleAccessLinks ? oModuleAccessLinks->coverAddress() : std::nullopt;
}

} // namespace Model
