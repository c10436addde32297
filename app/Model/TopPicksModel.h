#pragma once

#include "Model/CatalogueListItem.h"

#include <string_view>
#include <vector>

namespace Model {

// One item of the top-picks answer. Its groups follow the common list rule.
struct TopPicksModel : CatalogueListItem {
    static TopPicksModel fromJson(const Json& json);
    Json toJson() const;

    // "filesize" of the "original" media in megabytes; "0.1" when missing.
    std::string sizeInMegabytes() const;
};

// The top-picks answer: a JSON array of items.
std::vector<TopPicksModel> topPicksModelFromJson(std::string_view text);

} // namespace Model
