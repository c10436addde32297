#pragma once

#include "Model/JsonFields.h"
#include "Model/OModuleAccessLinks.h"
#include "Model/OModuleAccessMedia.h"
#include "Model/OModuleAccessStats.h"
#include "Model/OModuleGroupGroup.h"
#include "Model/ValueObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Model {

// The fields that the light list items SearchItemModel and TopPicksModel share, in order.
struct CatalogueListItem {
    std::optional<std::string> id{};   // "@id"
    std::optional<std::int64_t> oId{}; // "o:id"
    std::optional<std::vector<DctermsTitle>> dctermsTitle{};
    std::optional<std::vector<DctermsCreator>> dctermsCreator{};
    std::optional<std::vector<DctermsDescription>> dctermsDescription{};
    std::optional<std::vector<DctermsSubject>> dctermsSubject{};
    std::optional<std::vector<BiboNumPages>> biboNumPages{};
    std::optional<std::vector<TamselPublicationType>> tamselPublicationType{};
    std::optional<OModuleAccessStats> oModuleAccessStats{};            // "o-module-access:stats"
    std::optional<OModuleAccessLinks> oModuleAccessLinks{};            // "o-module-access:links"
    std::optional<OModuleAccessMedia> oModuleAccessMedia{};            // "o-module-access:media"
    std::optional<std::vector<OModuleGroupGroup>> oModuleGroupGroup{}; // "o-module-group:group"

    // The first "tamsel:publicationType" value, as received.
    std::optional<std::string> publicationType() const;
    // "large" of the links' "o:thumbnail_urls".
    std::optional<std::string> coverAddress() const;
    // "url" of the "original" media.
    std::optional<std::string> documentAddress() const;
    // "original" of the links' "samples", empty text when missing.
    std::string sampleAddress() const;
    // "o:name" of the first group, as held (the screens put it in capitals).
    std::optional<std::string> groupName() const;

protected:
    // Reads every field but the groups, which the two records read by their own rules.
    void readCommonFields(const Json& json);
    void writeFields(Json& json) const;
};

} // namespace Model
