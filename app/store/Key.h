#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace vorn {

// A box key: an integer in 0 ... 4,294,967,295 or a string of at most 255 UTF-8 bytes.
using Key = std::variant<std::int64_t, std::string>;

inline constexpr std::int64_t kMaxIntKey = 4294967295LL;
inline constexpr std::size_t kMaxStringKeyBytes = 255;

int compareKeysSlow(const Key& a, const Key& b);

// Negative, zero or positive: integers by value, integers before strings, strings by UTF-16 code units.
inline int defaultKeyComparator(const Key& a, const Key& b) {
    const auto* ia = std::get_if<std::int64_t>(&a);
    const auto* ib = std::get_if<std::int64_t>(&b);
    if (ia && ib)
        return *ia < *ib ? -1 : (*ia > *ib ? 1 : 0);
    return compareKeysSlow(a, b);
}

// Raises VornError for a key that the file format cannot hold as written (or as UTF-8 text).
void checkKey(const Key& key);

std::string keyToString(const Key& key);

} // namespace vorn
