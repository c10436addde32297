#include "store/Crc32.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

namespace vorn {

namespace {

// Slicing-by-8: eight derived tables let the loop take eight bytes per step, several times
// faster than one table lookup per byte, with the same result as zlib's.
constexpr std::array<std::array<std::uint32_t, 256>, 8> makeTables() {
    std::array<std::array<std::uint32_t, 256>, 8> tables{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][i] = c;
    }
    for (std::size_t t = 1; t < 8; ++t) {
        for (std::size_t i = 0; i < 256; ++i)
            tables[t][i] = (tables[t - 1][i] >> 8) ^ tables[0][tables[t - 1][i] & 0xFF];
    }
    return tables;
}

constexpr auto kTables = makeTables();

// From this length on zlib's braided loop is faster (a stored book); below it, its per-call
// set-up costs more than the tables (a small record's frame).
constexpr std::size_t kZlibFrom = 2048;

} // namespace

std::uint32_t Crc32::compute(const std::uint8_t* bytes, std::size_t start, std::size_t length) {
    return update(0, bytes + start, length);
}

std::uint32_t Crc32::update(std::uint32_t previous, const std::uint8_t* bytes, std::size_t length) {
    if (length >= kZlibFrom) {
        uLong crc = previous;
        while (length > 0) {
            // zlib takes a 32-bit length per call.
            const auto chunk =
                static_cast<uInt>(std::min<std::size_t>(length, std::numeric_limits<uInt>::max()));
            crc = crc32(crc, bytes, chunk);
            bytes += chunk;
            length -= chunk;
        }
        return static_cast<std::uint32_t>(crc);
    }
    std::uint32_t crc = ~previous;
    const std::uint8_t* p = bytes;
    while (length >= 8) {
        const std::uint32_t low =
            crc ^ (static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                   (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
        crc = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^ kTables[5][(low >> 16) & 0xFF] ^
              kTables[4][low >> 24] ^ kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^
              kTables[0][p[7]];
        p += 8;
        length -= 8;
    }
    while (length-- > 0)
        crc = kTables[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

} // namespace vorn
