#pragma once

#include "Model/JsonFields.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Model {

// The user's settings as the reading lists need them: the names of the reading lists.
struct OSetting {
    // "userprofile_categories" in the backend's order, duplicates and empty names included. The
    // elements are kept as received; a name that is not text fails only when it is taken.
    std::optional<std::vector<Json>> userprofileCategories{};

    // Fails unless "userprofile_categories" holds a JSON array.
    static OSetting fromJson(const Json& json);
    Json toJson() const;

    // The number of names (0 when there is no list).
    std::size_t categoryCount() const;
    // The name at the position; fails when it is not text or the position is out of range.
    std::string categoryName(std::size_t index) const;
};

} // namespace Model
