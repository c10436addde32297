/*
 * Shares the JSON reading and writing of the annotation records' common fields: readFields fills
 * each of them from an object and passes the body kind on to how oa:hasBody is read, and
 * writeFields puts them into a new object with room for extraKeys more keys that the caller adds.
 * firstBodyValue reads the first value of the first body.
 */
#include "Model/AnnotationRecord.h"

namespace Model {

void AnnotationRecord::readFields(const Json& json, OaHasBody::Kind bodyKind) {
    using namespace JsonFields;
    requireObject(json);
    context = part<Context>(json, "@context");
    id = text(json, "@id");
    type = text(json, "@type");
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
    // The body kind passed in reaches only the bodies; the other lists read the same way for every
    // record.
    oaHasBody = list<OaHasBody>(json, "oa:hasBody", bodyKind);
    oaHasTarget = list<OaHasTarget>(json, "oa:hasTarget");
    readProperty(json, oaMotivatedBy);
}

Json AnnotationRecord::writeFields(std::size_t extraKeys) const {
    using namespace JsonFields;
    // 16 is the count of shared keys written below; extraKeys adds room for the caller's own keys.
    Json json = newObject(16 + extraKeys);
    putPart(json, "@context", context);
    put(json, "@id", id);
    put(json, "@type", type);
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
    putList(json, "oa:hasBody", oaHasBody);
    putList(json, "oa:hasTarget", oaHasTarget);
    writeProperty(json, oaMotivatedBy);
    return json;
}

std::optional<std::string> AnnotationRecord::firstBodyValue() const {
    // A missing or empty body list gives nothing before any element is touched.
    if (!oaHasBody || oaHasBody->empty()) {
        return std::nullopt;
    }
    return firstValue(oaHasBody->front().rdfValue);
}

} // namespace Model
