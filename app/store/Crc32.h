#pragma once

#include <cstddef>
#include <cstdint>

namespace vorn {

// CRC-32 of IEEE 802.3 and zlib (reflected polynomial 0xEDB88320).
class Crc32 {
public:
    static std::uint32_t compute(const std::uint8_t* bytes, std::size_t start, std::size_t length);
    // Continues a CRC over more bytes: update(compute(a), b) is the CRC of a followed by b.
    static std::uint32_t update(std::uint32_t crc, const std::uint8_t* bytes, std::size_t length);
};

} // namespace vorn
