#pragma once

#include "store/Key.h"
#include "store/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vorn {

// One entry of a box file: a key with its value, or a deletion of the key.
struct Frame {
    Key key;
    std::optional<Value> value; // absent in a deletion frame
    bool deleted = false;
    std::optional<std::uint32_t> length; // set once written or read
    std::int64_t offset = -1;            // position in the box file; -1 while not in the file

    static Frame withValue(Key key, Value value);
    static Frame deletion(Key key);

    std::string toString() const;
    std::size_t hash() const;
    // Equal when key, value, length and deleted are equal.
    friend bool operator==(const Frame& a, const Frame& b);
};

using FramePtr = std::shared_ptr<Frame>;

} // namespace vorn
