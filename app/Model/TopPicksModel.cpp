/*
 * Builds a TopPicksModel from one JSON item and back, and parses a top-picks answer into a list.
 * Unlike a search item, its groups must be a list, and it has no thumbnail set.
 */
#include "Model/TopPicksModel.h"

#include "Model/AnswerParser.h"
#include "Model/FileSize.h"

namespace Model {

TopPicksModel TopPicksModel::fromJson(const Json& json) {
    TopPicksModel result;
    result.readCommonFields(json);
    result.oModuleGroupGroup = JsonFields::list<OModuleGroupGroup>(json, "o-module-group:group");
    return result;
}

Json TopPicksModel::toJson() const {
    Json json = JsonFields::newObject(12);
    writeFields(json);
    return json;
}

std::string TopPicksModel::sizeInMegabytes() const {
    // The size comes from the "original" media, not the "main" media that search items use.
    return FileSize::megabytesText(oModuleAccessMedia ? oModuleAccessMedia->originalFilesize()
                                                      : std::nullopt);
}

std::vector<TopPicksModel> topPicksModelFromJson(std::string_view text) {
    return AnswerParser::parseList<TopPicksModel>(text);
}

} // namespace Model
