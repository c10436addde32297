#pragma once

#include "Model/AnnotationRecord.h"
#include "Model/TargetSources.h"

#include <string_view>
#include <vector>

namespace Model {

// An entry of a reading list: a "describing" annotation with the items it points to.
struct SelectedReadingListModel : AnnotationRecord {
    std::optional<std::vector<TargetSources>> targetSources{}; // "target_sources"

    static SelectedReadingListModel fromJson(const Json& json);
    Json toJson() const;
};

// The answer: a JSON array of annotations, in the answer's order.
std::vector<SelectedReadingListModel> readingListModelFromJson(std::string_view text);

} // namespace Model
