/*
 * Reads and writes a reading-list annotation: the shared annotation fields with the reading-list
 * kind, then its "target_sources" list, each item read in the reading-list use.
 */
#include "Model/SelectedReadingListModel.h"

#include "Model/AnswerParser.h"

namespace Model {

SelectedReadingListModel SelectedReadingListModel::fromJson(const Json& json) {
    SelectedReadingListModel result;
    result.readFields(json, OaHasBody::Kind::ReadingList);
    // The reading-list use makes every target skip the "dcterms:title" list and read
    // "tamsel:category" instead.
    result.targetSources =
        JsonFields::list<TargetSources>(json, "target_sources", TargetSources::Use::ReadingList);
    return result;
}

Json SelectedReadingListModel::toJson() const {
    Json json = writeFields(1);
    JsonFields::putList(json, "target_sources", targetSources);
    return json;
}

std::vector<SelectedReadingListModel> readingListModelFromJson(std::string_view text) {
    return AnswerParser::parseList<SelectedReadingListModel>(text);
}

} // namespace Model
