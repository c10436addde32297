/*
 * Reads and writes favourites: the shared annotation fields with the Favorite body kind, plus
 * "target_sources" read in their Favorite use. A whole answer decodes through parseList, so one
 * bad element fails the list.
 */
#include "Model/GetFavoriteItemModel.h"

#include "Model/AnswerParser.h"

namespace Model {

GetFavoriteItemModel GetFavoriteItemModel::fromJson(const Json& json) {
    GetFavoriteItemModel result;
    result.readFields(json, OaHasBody::Kind::Favorite);
    result.targetSources =
        JsonFields::list<TargetSources>(json, "target_sources", TargetSources::Use::Favorite);
    return result;
}

Json GetFavoriteItemModel::toJson() const {
    // Passes 1, where comment and rating records pass 0 to the same shared writer.
    Json json = writeFields(1);
    JsonFields::putList(json, "target_sources", targetSources);
    return json;
}

std::vector<GetFavoriteItemModel> getFavoriteItemModelFromJson(std::string_view text) {
    return AnswerParser::parseList<GetFavoriteItemModel>(text);
}

} // namespace Model
