/*
 * Reads and writes a recommendation record. "o:id" is read leniently, and the recommendation
 * variant is passed to the access links and media. Helpers pick the publication type, cover,
 * document address and size text. recommendationsModelFromJson parses a whole answer text into a
 * list of records.
 */
#include "Model/RecommendationModel.h"

#include "Model/AnswerParser.h"
#include "Model/FileSize.h"
#include "Model/LenientInteger.h"

namespace Model {

std::optional<std::int64_t> RecommendationModel::_parseInt(const Json& value) {
    return lenientInteger(value);
}

RecommendationModel RecommendationModel::fromJson(const Json& json) {
    using namespace JsonFields;
    requireObject(json);
    RecommendationModel result;
    // A missing "o:id" leaves oId empty, as does an unreadable one such as "abc" or 1.5. The text
    // " 0x1F " gives 31.
    if (const auto member = json.find("o:id"); member != json.end()) {
        result.oId = _parseInt(*member);
    }
    result.oThumbnail = text(json, "o:thumbnail");
    result.oTitle = text(json, "o:title");
    readProperty(json, result.dctermsTitle);
    readProperty(json, result.dctermsDescription);
    readProperty(json, result.tamselPublicationType);
    readProperty(json, result.dctermsSubject);
    readProperty(json, result.biboNumPages);
    readProperty(json, result.dctermsCreator);
    result.oModuleAccessLinks =
        part<OModuleAccessLinks>(json, "o-module-access:links", PartVariant::Recommendation);
    result.oModuleAccessMedia =
        part<OModuleAccessMedia>(json, "o-module-access:media", PartVariant::Recommendation);
    // Read under common rules with no variant, unlike the two access parts above.
    result.thumbnailDisplayUrls = part<ThumbnailUrls>(json, "thumbnail_display_urls");
    return result;
}

Json RecommendationModel::toJson() const {
    using namespace JsonFields;
    // 12 matches the keys written below: three fields, six properties and three parts.
    Json json = newObject(12);
    put(json, "o:id", oId);
    put(json, "o:thumbnail", oThumbnail);
    put(json, "o:title", oTitle);
    writeProperty(json, dctermsTitle);
    writeProperty(json, dctermsDescription);
    writeProperty(json, tamselPublicationType);
    writeProperty(json, dctermsSubject);
    writeProperty(json, biboNumPages);
    writeProperty(json, dctermsCreator);
    // Links are written with the recommendation variant, so only "o:thumbnail_urls" goes out,
    // mirroring the read. Media takes no variant when written.
    putPart(json, "o-module-access:links", oModuleAccessLinks, PartVariant::Recommendation);
    putPart(json, "o-module-access:media", oModuleAccessMedia);
    putPart(json, "thumbnail_display_urls", thumbnailDisplayUrls);
    return json;
}

std::optional<std::string> RecommendationModel::publicationType() const {
    return firstValue(tamselPublicationType);
}

std::optional<std::string> RecommendationModel::coverAddress() const {
    // The cover comes from "thumbnail_display_urls", not from the links' "o:thumbnail_urls".
    return thumbnailDisplayUrls ? thumbnailDisplayUrls->large : std::nullopt;
}

std::optional<std::string> RecommendationModel::documentAddress() const {
    return oModuleAccessMedia ? oModuleAccessMedia->documentAddress() : std::nullopt;
}

std::string RecommendationModel::sizeInMegabytes() const {
    // A missing media part or size passes an empty optional on to FileSize::megabytesText.
    return FileSize::megabytesText(oModuleAccessMedia ? oModuleAccessMedia->mainFilesize() : std::nullopt);
}

std::vector<RecommendationModel> recommendationsModelFromJson(std::string_view text) {
    // Parses the answer text as a list of records of this type through AnswerParser::parseList.
    return AnswerParser::parseList<RecommendationModel>(text);
}

} // namespace Model
