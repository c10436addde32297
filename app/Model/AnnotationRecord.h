#pragma once

#include "Model/Context.h"
#include "Model/JsonFields.h"
#include "Model/OCreated.h"
#include "Model/OaHasBody.h"
#include "Model/OaHasTarget.h"
#include "Model/ResourceReference.h"
#include "Model/ThumbnailSet.h"
#include "Model/ValueObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Model {

// The fields that the four annotation records share: the head, the bodies, the targets and the
// motivations, in this order.
struct AnnotationRecord {
    std::optional<Context> context{};                           // "@context"
    std::optional<std::string> id{};                            // "@id"
    std::optional<std::string> type{};                          // "@type"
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
    std::optional<std::vector<OaHasBody>> oaHasBody{};          // "oa:hasBody"
    std::optional<std::vector<OaHasTarget>> oaHasTarget{};      // "oa:hasTarget"
    std::optional<std::vector<OaMotivatedBy>> oaMotivatedBy{};  // "oa:motivatedBy"

    // The first "rdf:value" of the first body: the rating or the review text.
    std::optional<std::string> firstBodyValue() const;

protected:
    void readFields(const Json& json, OaHasBody::Kind bodyKind);
    Json writeFields(std::size_t extraKeys) const;
};

} // namespace Model
