#pragma once

#include "Rows.h"

#include <optional>
#include <string>
#include <vector>

namespace Model {

// The group's search keywords by date, term and type; after reading, rows without a search term
// are dropped.
struct TopSearchKeywordModel {
    std::optional<std::vector<Rows>> rows;
    std::optional<std::string> kind;

    static TopSearchKeywordModel fromJson(const Json& json);
    Json toJson() const;
};

} // namespace Model
