#include "Model/GetItemRatingModel.h"

#include "Model/AnswerParser.h"

namespace Model {

GetItemRatingModel GetItemRatingModel::fromJson(const Json& json) {
    GetItemRatingModel result;
    result.readFields(json, OaHasBody::Kind::Rating);

    return result;
}

Json GetItemRatingModel::toJson() const {
    Json json = writeFields(0);

    return json;
}

std::vector<GetItemRatingModel> getItemRatingModelFromJson(std::string_view text) {
    return AnswerParser::parseList<GetItemRatingModel>(text);
}

} // namespace Model
