#pragma once

namespace Model {

// How a shared part is read for the record that embeds it. Most records use the common rules;
// the groups of a search item and the access parts of a recommendation are read leniently.
enum class PartVariant {
    Common,
    SearchItem,     // groups of a SearchItemModel
    Recommendation, // access links and media of a RecommendationModel
};

} // namespace Model
