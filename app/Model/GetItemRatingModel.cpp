/*
 * Reads and writes ratings through the shared annotation fields with the Rating body kind; a
 * "target_sources" key is not read. A whole answer decodes through parseList, so one bad element
 * fails the list.
 */
#include "Model/GetItemRatingModel.h"

#include "Model/AnswerParser.h"

namespace Model {

GetItemRatingModel GetItemRatingModel::fromJson(const Json& json) {
    GetItemRatingModel result;
    result.readFields(json, OaHasBody::Kind::Rating);
    return result;
}

Json GetItemRatingModel::toJson() const {
    return writeFields(0);
}

std::vector<GetItemRatingModel> getItemRatingModelFromJson(std::string_view text) {
    return AnswerParser::parseList<GetItemRatingModel>(text);
}

} // namespace Model
