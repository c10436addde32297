/*
 * Reads and writes reviews through the shared annotation fields with the Comment body kind; a
 * "target_sources" key is not read. A whole answer decodes through parseList, so one bad element
 * fails the list.
 */
#include "Model/GetItemCommentModel.h"

#include "Model/AnswerParser.h"

namespace Model {

GetItemCommentModel GetItemCommentModel::fromJson(const Json& json) {
    GetItemCommentModel result;
    result.readFields(json, OaHasBody::Kind::Comment);
    return result;
}

Json GetItemCommentModel::toJson() const {
    return writeFields(0);
}

std::vector<GetItemCommentModel> getItemCommentModelFromJson(std::string_view text) {
    return AnswerParser::parseList<GetItemCommentModel>(text);
}

} // namespace Model
