#pragma once

#include "Model/JsonFields.h"
#include "Model/OaHasSource.h"

#include <optional>
#include <vector>

namespace Model {

// One target of an annotation.
struct OaHasTarget {
    std::optional<std::vector<OaHasSource>> oaHasSource{}; // "oa:hasSource"

    static OaHasTarget fromJson(const Json& json);
    Json toJson() const;
};

} // namespace Model
