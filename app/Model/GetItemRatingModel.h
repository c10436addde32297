#pragma once

#include "Model/AnnotationRecord.h"

#include <string_view>
#include <vector>

namespace Model {

// A rating: an "assessing" annotation. Its "target_sources" are not read.
struct GetItemRatingModel : AnnotationRecord {
    static GetItemRatingModel fromJson(const Json& json);
    Json toJson() const;
};

// The answer: a JSON array of annotations, in the answer's order.
std::vector<GetItemRatingModel> getItemRatingModelFromJson(std::string_view text);

} // namespace Model
