/*
 * Builds a SearchItemModel from one JSON item and back, and parses a whole answer into a list.
 * Reading takes the fields shared with other catalogue items first, then the group key, then the
 * thumbnail set. Writing reuses the shared writer and adds the thumbnail set.
 */
#include "Model/SearchItemModel.h"

#include "Model/AnswerParser.h"
#include "Model/FileSize.h"

namespace Model {

SearchItemModel SearchItemModel::fromJson(const Json& json) {
    SearchItemModel result;
    result.readCommonFields(json);
    constexpr std::string_view groupKey = "o-module-group:group";
    if (const Json* groups = JsonFields::find(json, groupKey)) {
        if (groups->is_array()) {
            result.oModuleGroupGroup =
                JsonFields::elements<OModuleGroupGroup>(*groups, groupKey, PartVariant::SearchItem);
        } else if (groups->is_object()) {
            // A lone group object becomes a list of one, read with the search-item variant like
            // the array elements.
            result.oModuleGroupGroup.emplace();
            try {
                result.oModuleGroupGroup->push_back(
                    OModuleGroupGroup::fromJson(*groups, PartVariant::SearchItem));
            } catch (const ModelError& error) {
                // The error from the lone group is rethrown through within() with the group key,
                // so it names where reading failed.
                throw error.within(std::string(groupKey));
            }
        } else {
            // A group value that is neither array nor object is reported as the wrong kind; a
            // missing key leaves the field empty.
            JsonFields::failKind(groupKey, "array or object", *groups);
        }
    }
    result.thumbnailDisplayUrls = JsonFields::part<ThumbnailUrls>(json, "thumbnail_display_urls");
    return result;
}

Json SearchItemModel::toJson() const {
    Json json = JsonFields::newObject(13);
    writeFields(json);
    JsonFields::putPart(json, "thumbnail_display_urls", thumbnailDisplayUrls);
    return json;
}

std::string SearchItemModel::sizeInMegabytes() const {
    return FileSize::megabytesText(oModuleAccessMedia ? oModuleAccessMedia->mainFilesize() : std::nullopt);
}

std::vector<SearchItemModel> searchItemModelFromJson(std::string_view text) {
    return AnswerParser::parseList<SearchItemModel>(text);
}

} // namespace Model
