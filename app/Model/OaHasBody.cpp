/*
 * Reads an annotation body: "rdf:value" always, then "curation:category" or "dcterms:format" by
 * kind, and nothing more for a comment.
 */
#include "Model/OaHasBody.h"

namespace Model {

OaHasBody OaHasBody::fromJson(const Json& json, Kind kind) {
    JsonFields::requireObject(json);
    OaHasBody result;
    readProperty(json, result.rdfValue);
    switch (kind) {
    case Kind::Favorite:
    case Kind::ReadingList:
        readProperty(json, result.curationCategory);
        break;
    case Kind::Rating:
        readProperty(json, result.dctermsFormat);
        break;
    case Kind::Comment:
        break;
    }
    return result;
}

Json OaHasBody::toJson() const {
    Json json = JsonFields::newObject(2);
    // Writing does not consult the kind and puts out all three lists as held, relying on the lists
    // the kind skipped being empty.
    writeProperty(json, rdfValue);
    writeProperty(json, curationCategory);
    writeProperty(json, dctermsFormat);
    return json;
}

} // namespace Model
