#include "store/Crc32.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace vorn {

std::uint32_t Crc32::compute(const std::uint8_t* bytes, std::size_t start, std::size_t length) {
    return update(0, bytes + start, length);
}

std::uint32_t Crc32::update(std::uint32_t previous, const std::uint8_t* bytes, std::size_t length) {
    uLong crc = previous;
    const std::uint8_t* p = bytes;
    while (length > 0) {
        // zlib takes a 32-bit length per call.
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(length, std::numeric_limits<uInt>::max()));
        crc = crc32(crc, p, chunk);
        p += chunk;
        length -= chunk;
    }
    return static_cast<std::uint32_t>(crc);
}

} // namespace vorn
