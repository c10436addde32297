/*
 * Reads and writes a catalogue target, choosing by its use which optional property list is handled
 * and where its cover comes from. The same use drives both directions, so a target written back
 * keeps the lists it was read with.
 */
#include "Model/TargetSources.h"

namespace Model {

namespace {
constexpr bool isFavorite(TargetSources::Use use) {
    return use == TargetSources::Use::Favorite;
}
} // namespace

// The use is stored before reading so that toJson and coverAddress later follow the same choice.
TargetSources TargetSources::fromJson(const Json& json, Use use) {
    TargetSources result;
    result.use = use;
    result.readFields(json, {.title = isFavorite(use), .category = !isFavorite(use)});
    return result;
}

Json TargetSources::toJson() const {
    return writeFields({.title = isFavorite(use), .category = !isFavorite(use)});
}

std::optional<std::string> TargetSources::coverAddress() const {
    if (isFavorite(use)) {
        return oModuleAccessLinks ? oModuleAccessLinks->coverAddress() : std::nullopt;
    }
    return thumbnailDisplayUrls ? thumbnailDisplayUrls->large : std::nullopt;
}

} // namespace Model
