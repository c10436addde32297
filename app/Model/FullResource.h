#pragma once

#include "Model/JsonFields.h"
#include "Model/OCreated.h"
#include "Model/OModuleAccessDownload.h"
#include "Model/OModuleAccessLinks.h"
#include "Model/OModuleAccessMedia.h"
#include "Model/OModuleAccessStats.h"
#include "Model/OModuleGroupGroup.h"
#include "Model/ResourceReference.h"
#include "Model/ThumbnailSet.h"
#include "Model/ValueObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Model {

// The fields of a catalogue item in full JSON-LD form, shared by OResource and TargetSources.
// "@type" is not held: reading ignores it and writing always puts null third.
struct FullResource {
    std::optional<std::string> context{};                       // "@context"
    std::optional<std::string> id{};                            // "@id"
    std::optional<std::int64_t> oId{};                          // "o:id"
    std::optional<bool> oIsPublic{};                            // "o:is_public"
    std::optional<OOwner> oOwner{};                             // "o:owner"
    std::optional<OOwner> oResourceClass{};                     // "o:resource_class"
    std::optional<OOwner> oResourceTemplate{};                  // "o:resource_template"
    std::optional<std::string> oThumbnail{};                    // "o:thumbnail"
    std::optional<std::string> oTitle{};                        // "o:title"
    std::optional<ThumbnailDisplayUrls> thumbnailDisplayUrls{}; // "thumbnail_display_urls"
    std::optional<OCreated> oCreated{};                         // "o:created"
    std::optional<OCreated> oModified{};                        // "o:modified"
    std::optional<std::vector<OMedia>> oMedia{};                // "o:media"
    std::optional<std::vector<OSite>> oSite{};                  // "o:site"
    std::optional<std::vector<DctermsTitle>> dctermsTitle{};
    std::optional<std::vector<DctermsType>> dctermsType{};
    std::optional<std::vector<DctermsCreator>> dctermsCreator{};
    std::optional<std::vector<DctermsDate>> dctermsDate{};
    std::optional<std::vector<DctermsDescription>> dctermsDescription{};
    std::optional<std::vector<DctermsFormat>> dctermsFormat{};
    std::optional<std::vector<DctermsLanguage>> dctermsLanguage{};
    std::optional<std::vector<DctermsPublisher>> dctermsPublisher{};
    std::optional<std::vector<DctermsIdentifier>> dctermsIdentifier{};
    std::optional<std::vector<DctermsSubject>> dctermsSubject{};
    std::optional<std::vector<BiboNumPages>> biboNumPages{};
    std::optional<std::vector<BiboIsbn>> biboIsbn{};
    std::optional<std::vector<DownloadSamplePages>> downloadSamplePages{};
    std::optional<std::vector<TamselCategory>> tamselCategory{};
    std::optional<std::vector<TamselPublicationType>> tamselPublicationType{};
    std::optional<std::vector<OAnnotation>> oAnnotation{};             // "o:annotation"
    std::optional<OModuleAccessStats> oModuleAccessStats{};            // "o-module-access:stats"
    std::optional<OModuleAccessLinks> oModuleAccessLinks{};            // "o-module-access:links"
    std::optional<OModuleAccessDownload> oModuleAccessDownload{};      // "o-module-access:download"
    std::optional<OModuleAccessMedia> oModuleAccessMedia{};            // "o-module-access:media"
    std::optional<std::vector<OModuleGroupGroup>> oModuleGroupGroup{}; // "o-module-group:group"
    std::optional<std::int64_t> oPrimaryMediaSize{};                   // "o:primary_media_size"

    // The first "tamsel:publicationType" value, as received.
    std::optional<std::string> publicationType() const;
    // "url" of the "original" media.
    std::optional<std::string> documentAddress() const;
    // "original" of the links' "samples", empty text when missing.
    std::string sampleAddress() const;
    // "filesize" of the "original" media in megabytes; "0.1" when missing.
    std::string sizeInMegabytes() const;

protected:
    // Which of the two per-use keys the reading and writing cover.
    struct KeySet {
        bool title;    // "dcterms:title"
        bool category; // "tamsel:category"
    };
    void readFields(const Json& json, KeySet keys);
    Json writeFields(KeySet keys) const;
};

} // namespace Model
