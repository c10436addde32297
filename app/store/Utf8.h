#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vorn {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. The reader refuses
// anything else, so the writer checks the same before it stores text.
bool isValidUtf8(const std::uint8_t* s, std::size_t n);

inline bool isValidUtf8(const std::string& s) {
    return isValidUtf8(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

} // namespace vorn
