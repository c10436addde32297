/*
 * Reads and writes the fields that the light list items share, and derives display values from
 * them. readCommonFields fills every field except the groups, so a derived record must read
 * "o-module-group:group" itself after calling it. writeFields puts all the fields, groups
 * included, in the order they are read. The address and name getters only delegate to the optional
 * parts and give absent, or empty text for the sample, when a part is missing.
 */
#include "Model/CatalogueListItem.h"

namespace Model {

// Fails with a ModelError before any field changes when json is not an object; a bad field further
// on leaves the fields before it already replaced on this object.
void CatalogueListItem::readCommonFields(const Json& json) {
    using namespace JsonFields;
    requireObject(json);
    id = text(json, "@id");
    oId = integer(json, "o:id");
    readProperty(json, dctermsTitle);
    readProperty(json, dctermsCreator);
    readProperty(json, dctermsDescription);
    readProperty(json, dctermsSubject);
    readProperty(json, biboNumPages);
    readProperty(json, tamselPublicationType);
    oModuleAccessStats = part<OModuleAccessStats>(json, "o-module-access:stats");
    oModuleAccessLinks = part<OModuleAccessLinks>(json, "o-module-access:links");
    oModuleAccessMedia = part<OModuleAccessMedia>(json, "o-module-access:media");
}

// Appends without checking for existing keys, so json must not hold any of these keys yet; absent
// scalars are written as null, while absent parts and lists are left out.
void CatalogueListItem::writeFields(Json& json) const {
    using namespace JsonFields;
    put(json, "@id", id);
    put(json, "o:id", oId);
    writeProperty(json, dctermsTitle);
    writeProperty(json, dctermsCreator);
    writeProperty(json, dctermsDescription);
    writeProperty(json, dctermsSubject);
    writeProperty(json, biboNumPages);
    writeProperty(json, tamselPublicationType);
    putPart(json, "o-module-access:stats", oModuleAccessStats);
    putPart(json, "o-module-access:links", oModuleAccessLinks);
    putPart(json, "o-module-access:media", oModuleAccessMedia);
    putList(json, "o-module-group:group", oModuleGroupGroup);
}

std::optional<std::string> CatalogueListItem::publicationType() const {
    return firstValue(tamselPublicationType);
}

std::optional<std::string> CatalogueListItem::coverAddress() const {
    return oModuleAccessLinks ? oModuleAccessLinks->coverAddress() : std::nullopt;
}

std::optional<std::string> CatalogueListItem::documentAddress() const {
    return oModuleAccessMedia ? oModuleAccessMedia->documentAddress() : std::nullopt;
}

std::string CatalogueListItem::sampleAddress() const {
    return oModuleAccessLinks ? oModuleAccessLinks->sampleAddress() : std::string();
}

// An empty group list counts as no group, so front() is only reached when there is at least one
// element.
std::optional<std::string> CatalogueListItem::groupName() const {
    if (!oModuleGroupGroup || oModuleGroupGroup->empty()) {
        return std::nullopt;
    }
    return oModuleGroupGroup->front().oName;
}

} // namespace Model
