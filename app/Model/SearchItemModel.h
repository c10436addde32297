#pragma once

#include "Model/CatalogueListItem.h"
#include "Model/ThumbnailSet.h"

#include <string_view>
#include <vector>

namespace Model {

// One item of the university-books answer, of a catalogue search answer and of the built-in
// university list. Its groups are read leniently: a single object counts as a list of one, and
// each group holds "o:id" as text.
struct SearchItemModel : CatalogueListItem {
    std::optional<ThumbnailUrls> thumbnailDisplayUrls{}; // "thumbnail_display_urls"

    static SearchItemModel fromJson(const Json& json);
    Json toJson() const;

    // "filesize" of the "main" media in megabytes; "0.1" when missing.
    std::string sizeInMegabytes() const;
};

// A search or university-books answer: a JSON array of items.
std::vector<SearchItemModel> searchItemModelFromJson(std::string_view text);

} // namespace Model
