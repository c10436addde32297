/*
 * Reads and writes the media pair and passes the part variant down to Original and Main, so a
 * recommendation reads their sizes leniently. Null-safe shortcuts reach the document address and
 * both sizes.
 */
#include "Model/OModuleAccessMedia.h"

namespace Model {

OModuleAccessMedia OModuleAccessMedia::fromJson(const Json& json, PartVariant variant) {
    JsonFields::requireObject(json);
    OModuleAccessMedia result;
    result.original = JsonFields::part<Original>(json, "original", variant);
    result.main = JsonFields::part<Main>(json, "main", variant);
    return result;
}

// Takes no variant: sizes are written the same way whichever variant read them.
Json OModuleAccessMedia::toJson() const {
    Json json = JsonFields::newObject(2);
    JsonFields::putPart(json, "original", original);
    JsonFields::putPart(json, "main", main);
    return json;
}

std::optional<std::string> OModuleAccessMedia::documentAddress() const {
    // Empty when "original" is missing or has no "url".
    return original ? original->url : std::nullopt;
}

std::optional<std::int64_t> OModuleAccessMedia::originalFilesize() const {
    return original ? original->filesize : std::nullopt;
}

std::optional<std::int64_t> OModuleAccessMedia::mainFilesize() const {
    return main ? main->filesize : std::nullopt;
}

} // namespace Model
