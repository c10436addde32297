/*
 * Reads and writes the catalogue item fields that OResource and TargetSources share, and derives
 * addresses and a size text from them. The KeySet passed by each user decides whether
 * "dcterms:title" and "tamsel:category" are read and written, so a record has to pass the same
 * KeySet to readFields and writeFields to get back the keys it read. Writing follows the reading
 * order but puts a null "@type" third, which reading never looks at.
 */
#include "Model/FullResource.h"

#include "Model/FileSize.h"

namespace Model {

// Fails before any field changes when json is not an object; a bad key further on leaves the
// fields before it already replaced. With keys.title false, dctermsTitle keeps whatever it held
// before the call, and the same goes for tamselCategory with keys.category false.
void FullResource::readFields(const Json& json, KeySet keys) {
    using namespace JsonFields;
    requireObject(json);
    context = text(json, "@context");
    id = text(json, "@id");
    oId = integer(json, "o:id");
    oIsPublic = boolean(json, "o:is_public");
    oOwner = part<OOwner>(json, "o:owner");
    oResourceClass = part<OOwner>(json, "o:resource_class");
    oResourceTemplate = part<OOwner>(json, "o:resource_template");
    oThumbnail = text(json, "o:thumbnail");
    oTitle = text(json, "o:title");
    thumbnailDisplayUrls = part<ThumbnailDisplayUrls>(json, "thumbnail_display_urls");
    oCreated = part<OCreated>(json, "o:created");
    oModified = part<OCreated>(json, "o:modified");
    oMedia = list<OMedia>(json, "o:media");
    oSite = list<OSite>(json, "o:site");
    if (keys.title) {
        readProperty(json, dctermsTitle);
    }
    readProperty(json, dctermsType);
    readProperty(json, dctermsCreator);
    readProperty(json, dctermsDate);
    readProperty(json, dctermsDescription);
    readProperty(json, dctermsFormat);
    readProperty(json, dctermsLanguage);
    readProperty(json, dctermsPublisher);
    readProperty(json, dctermsIdentifier);
    readProperty(json, dctermsSubject);
    readProperty(json, biboNumPages);
    readProperty(json, biboIsbn);
    readProperty(json, downloadSamplePages);
    if (keys.category) {
        readProperty(json, tamselCategory);
    }
    readProperty(json, tamselPublicationType);
    oAnnotation = list<OAnnotation>(json, "o:annotation");
    oModuleAccessStats = part<OModuleAccessStats>(json, "o-module-access:stats");
    oModuleAccessLinks = part<OModuleAccessLinks>(json, "o-module-access:links");
    oModuleAccessDownload = part<OModuleAccessDownload>(json, "o-module-access:download");
    oModuleAccessMedia = part<OModuleAccessMedia>(json, "o-module-access:media");
    oModuleGroupGroup = list<OModuleGroupGroup>(json, "o-module-group:group");
    oPrimaryMediaSize = integer(json, "o:primary_media_size");
}

// Reserves 37 keys, the count this method can name: 15 leading keys including "@type", 15
// properties with both optional keys on, and 7 trailing keys.
Json FullResource::writeFields(KeySet keys) const {
    using namespace JsonFields;
    Json json = newObject(37);
    put(json, "@context", context);
    put(json, "@id", id);
    // No field holds "@type", so null is written here, in third place.
    append(json, "@type", Json());
    put(json, "o:id", oId);
    put(json, "o:is_public", oIsPublic);
    putPart(json, "o:owner", oOwner);
    putPart(json, "o:resource_class", oResourceClass);
    putPart(json, "o:resource_template", oResourceTemplate);
    put(json, "o:thumbnail", oThumbnail);
    put(json, "o:title", oTitle);
    putPart(json, "thumbnail_display_urls", thumbnailDisplayUrls);
    putPart(json, "o:created", oCreated);
    putPart(json, "o:modified", oModified);
    putList(json, "o:media", oMedia);
    putList(json, "o:site", oSite);
    // When a key is switched off it is not written at all, not even as null.
    if (keys.title) {
        writeProperty(json, dctermsTitle);
    }
    writeProperty(json, dctermsType);
    writeProperty(json, dctermsCreator);
    writeProperty(json, dctermsDate);
    writeProperty(json, dctermsDescription);
    writeProperty(json, dctermsFormat);
    writeProperty(json, dctermsLanguage);
    writeProperty(json, dctermsPublisher);
    writeProperty(json, dctermsIdentifier);
    writeProperty(json, dctermsSubject);
    writeProperty(json, biboNumPages);
    writeProperty(json, biboIsbn);
    writeProperty(json, downloadSamplePages);
    if (keys.category) {
        writeProperty(json, tamselCategory);
    }
    writeProperty(json, tamselPublicationType);
    putList(json, "o:annotation", oAnnotation);
    putPart(json, "o-module-access:stats", oModuleAccessStats);
    putPart(json, "o-module-access:links", oModuleAccessLinks);
    putPart(json, "o-module-access:download", oModuleAccessDownload);
    putPart(json, "o-module-access:media", oModuleAccessMedia);
    putList(json, "o-module-group:group", oModuleGroupGroup);
    put(json, "o:primary_media_size", oPrimaryMediaSize);
    return json;
}

std::optional<std::string> FullResource::publicationType() const {
    return firstValue(tamselPublicationType);
}

std::optional<std::string> FullResource::documentAddress() const {
    return oModuleAccessMedia ? oModuleAccessMedia->documentAddress() : std::nullopt;
}

std::string FullResource::sampleAddress() const {
    return oModuleAccessLinks ? oModuleAccessLinks->sampleAddress() : std::string();
}

// A missing media part and a missing filesize both reach megabytesText as absent, which gives
// "0.1". For example, a filesize of 1572864 bytes gives tenths (31457280 + 1048576) / 2097152 =
// 15, shown as "1.5".
std::string FullResource::sizeInMegabytes() const {
    return FileSize::megabytesText(oModuleAccessMedia ? oModuleAccessMedia->originalFilesize()
                                                      : std::nullopt);
}

} // namespace Model
