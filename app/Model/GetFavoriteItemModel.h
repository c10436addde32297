#pragma once

#include "Model/AnnotationRecord.h"
#include "Model/TargetSources.h"

#include <string_view>
#include <vector>

namespace Model {

// A favourite: a "bookmarking" annotation with the items it points to.
struct GetFavoriteItemModel : AnnotationRecord {
    std::optional<std::vector<TargetSources>> targetSources{}; // "target_sources"

    static GetFavoriteItemModel fromJson(const Json& json);
    Json toJson() const;
};

// The answer: a JSON array of annotations, in the answer's order.
std::vector<GetFavoriteItemModel> getFavoriteItemModelFromJson(std::string_view text);

} // namespace Model
