#pragma once

#include "Model/AnnotationRecord.h"

#include <string_view>
#include <vector>

namespace Model {

// A review: a "commenting" annotation. Its "target_sources" are not read.
struct GetItemCommentModel : AnnotationRecord {
    static GetItemCommentModel fromJson(const Json& json);
    Json toJson() const;
};

// The answer: a JSON array of annotations, in the answer's order.
std::vector<GetItemCommentModel> getItemCommentModelFromJson(std::string_view text);

} // namespace Model
