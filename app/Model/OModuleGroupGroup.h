#pragma once

#include "Model/JsonFields.h"
#include "Model/PartVariant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace Model {

// A group (institution) that a resource belongs to.
struct OModuleGroupGroup {
    // "o:id" is an integer, except under a search item, where it is held as text.
    using GroupId = std::variant<std::int64_t, std::string>;

    std::optional<std::string> id{};    // "@id"
    std::optional<GroupId> oId{};       // "o:id"
    std::optional<std::string> oName{}; // "o:name"

    // The search-item variant holds a missing "@id" as the empty text and "o:id" as the text form
    // of whatever the key holds ("null" when missing); that step never fails.
    static OModuleGroupGroup fromJson(const Json& json, PartVariant variant = PartVariant::Common);
    // "o:id" is written in the form held.
    Json toJson() const;
};

} // namespace Model
