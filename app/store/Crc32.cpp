#include "store/Crc32.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#include <immintrin.h>
#define VORN_CRC_FOLDING 1
#endif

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

// Where the processor cannot fold (below): from this length on zlib's braided loop is faster (a
// stored book); below it, its per-call set-up costs more than the tables (a small record's frame).
constexpr std::size_t kZlibFrom = 2048;

#if defined(VORN_CRC_FOLDING)
// With carry-less multiplication the CRC folds 64 bytes per step in four independent lanes,
// several times faster than zlib's loop: a stored book's CRC is a small part of its write.
// The constants are powers of x modulo the CRC polynomial in the reflected domain; the last two
// reduce the remaining 64 bits to 32 (Barrett).
bool foldingSupported() {
    static const bool supported = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return supported;
}

#define VORN_FOLDING_TARGET __attribute__((target("pclmul,sse4.1")))

VORN_FOLDING_TARGET inline __m128i load(const std::uint8_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// x moved on by the distance that k stands for, then the next 16 bytes added.
VORN_FOLDING_TARGET inline __m128i step(__m128i x, __m128i k, __m128i next) {
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)),
                         next);
}

// The CRC register (not inverted) carried over length bytes: length is at least 64 and a multiple of 16.
VORN_FOLDING_TARGET std::uint32_t fold(std::uint32_t crc, const std::uint8_t* p, std::size_t length) {
    const __m128i fold4 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i fold1 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i to32 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i barrett = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    __m128i x1 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = load(p + 16);
    __m128i x3 = load(p + 32);
    __m128i x4 = load(p + 48);
    p += 64;
    length -= 64;
    while (length >= 64) {
        x1 = step(x1, fold4, load(p));
        x2 = step(x2, fold4, load(p + 16));
        x3 = step(x3, fold4, load(p + 32));
        x4 = step(x4, fold4, load(p + 48));
        p += 64;
        length -= 64;
    }
    x1 = step(x1, fold1, x2);
    x1 = step(x1, fold1, x3);
    x1 = step(x1, fold1, x4);
    for (; length >= 16; p += 16, length -= 16)
        x1 = step(x1, fold1, load(p));
    // 128 bits to 64, then to 32.
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, fold1, 0x10));
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), to32, 0x00), _mm_srli_si128(x1, 4));
    __m128i q = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), barrett, 0x10);
    q = _mm_clmulepi64_si128(_mm_and_si128(q, low32), barrett, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, q), 1));
}
#endif

} // namespace

std::uint32_t Crc32::compute(const std::uint8_t* bytes, std::size_t start, std::size_t length) {
    return update(0, bytes + start, length);
}

std::uint32_t Crc32::update(std::uint32_t previous, const std::uint8_t* bytes, std::size_t length) {
#if defined(VORN_CRC_FOLDING)
    if (length >= 64 && foldingSupported()) {
        const std::size_t folded = length & ~std::size_t{15};
        previous = ~fold(~previous, bytes, folded);
        bytes += folded;
        length -= folded;
    }
#endif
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
