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
    // A u32 as box files store it, little-endian (frame lengths, CRCs).
    static std::uint32_t storedU32(const std::uint8_t* p) {
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
};

} // namespace vorn
