#pragma once

#include "store/Key.h"
#include "store/Value.h"

#include <optional>

namespace vorn {

// One change of a box: the key and its new value (absent when the key was deleted).
struct BoxEvent {
    Key key;
    std::optional<Value> value;

    bool deleted() const { return !value.has_value(); }
    std::size_t hash() const {
        return std::hash<std::string>()(keyToString(key)) * 31 + (value ? value->hash() : 0);
    }
    friend bool operator==(const BoxEvent& a, const BoxEvent& b) {
        return a.key == b.key && a.value == b.value;
    }
};

} // namespace vorn
