#pragma once

#include "Model/JsonFields.h"
#include "Model/ValueObject.h"

#include <optional>
#include <vector>

namespace Model {

// One body of an annotation. Every record reads "rdf:value"; the second list depends on the record.
struct OaHasBody {
    enum class Kind {
        Favorite,    // "curation:category"
        ReadingList, // "curation:category"
        Rating,      // "dcterms:format"
        Comment,     // no second list
    };

    std::optional<std::vector<RdfValue>> rdfValue{};
    std::optional<std::vector<CurationCategory>> curationCategory{};
    std::optional<std::vector<DctermsFormat>> dctermsFormat{};

    static OaHasBody fromJson(const Json& json, Kind kind);
    Json toJson() const;
};

} // namespace Model
