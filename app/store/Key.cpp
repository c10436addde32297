/*
 * Compares, checks and prints box keys. Integer keys order by value and come before every string
 * key; string keys order by UTF-16 code units. Utf16Units produces those units straight from the
 * UTF-8 bytes, so compareUtf16 needs no converted copy of either string. checkKey holds a key to
 * the limits declared beside Key: an integer range and a byte length, plus valid UTF-8.
 */
#include "store/Key.h"

#include "store/Utf8.h"
#include "store/VornError.h"

namespace vorn {

namespace {

// Decodes UTF-8 into UTF-16 code units one at a time; a malformed byte stands for itself.
class Utf16Units {
public:
    // The cursor keeps only a reference, so the string must outlive it.
    explicit Utf16Units(const std::string& s) : m_s(s) {}

    bool next(std::uint16_t& unit) {
        // A code point above the first plane gives two units. The low surrogate is kept here and
        // returned by the next call. Zero can mark "nothing kept" because a low surrogate is at
        // least 0xDC00.
        if (m_pendingLow != 0) {
            unit = m_pendingLow;
            m_pendingLow = 0;
            return true;
        }
        if (m_pos >= m_s.size())
            return false;
        const auto b0 = static_cast<unsigned char>(m_s[m_pos]);
        std::uint32_t cp = b0;
        std::size_t extra = 0;
        // The lead byte picks the length: F0–F4 means three more bytes, E0 and above means two,
        // C2–DF means one. Any other byte (ASCII, a stray continuation byte, C0, C1) is one unit
        // with its own value.
        if (b0 >= 0xF0 && b0 <= 0xF4) {
            cp = b0 & 0x07;
            extra = 3;
        } else if (b0 >= 0xE0) {
            cp = b0 & 0x0F;
            extra = 2;
        } else if (b0 >= 0xC2 && b0 < 0xE0) {
            cp = b0 & 0x1F;
            extra = 1;
        }
        if (extra > 0) {
            std::uint32_t value = cp;
            bool ok = true;
            // Each following byte must have the form 10xxxxxx and lie inside the string. For
            // example, "é" is C3 A9: cp starts at 0x03, and value becomes (0x03 << 6) | 0x29 =
            // 0xE9.
            for (std::size_t i = 1; ok && i <= extra; ++i) {
                if (m_pos + i >= m_s.size()) {
                    ok = false;
                    break;
                }
                const auto b = static_cast<unsigned char>(m_s[m_pos + i]);
                if ((b & 0xC0) != 0x80)
                    ok = false;
                value = (value << 6) | (b & 0x3F);
            }
            if (ok) {
                cp = value;
                m_pos += extra + 1;
            } else {
                // On failure only the lead byte is used up. The bytes after it are decoded afresh
                // on the next calls.
                cp = b0;
                m_pos += 1;
            }
        } else {
            m_pos += 1;
        }
        // Example: U+1F600 minus 0x10000 is 0xF600. The high unit is 0xD800 + 0x3D = 0xD83D and
        // the low unit is 0xDC00 + 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit = static_cast<std::uint16_t>(0xD800 + (cp >> 10));
            m_pendingLow = static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            unit = static_cast<std::uint16_t>(cp);
        }
        return true;
    }

private:
    const std::string& m_s;
    std::size_t m_pos = 0;
    std::uint16_t m_pendingLow = 0;
};

int compareUtf16(const std::string& a, const std::string& b) {
    Utf16Units ua(a);
    Utf16Units ub(b);
    while (true) {
        std::uint16_t ca = 0;
        std::uint16_t cb = 0;
        const bool ha = ua.next(ca);
        const bool hb = ub.next(cb);
        // When one string runs out first, it is a prefix of the other and sorts first. When both
        // run out together, the strings are equal.
        if (!ha || !hb)
            return ha ? 1 : (hb ? -1 : 0);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
}

} // namespace

// Also handles two integers. Any integer sorts before any string.
int compareKeysSlow(const Key& a, const Key& b) {
    if (const auto* ia = std::get_if<std::int64_t>(&a)) {
        if (const auto* ib = std::get_if<std::int64_t>(&b))
            return *ia < *ib ? -1 : (*ia > *ib ? 1 : 0);
        return -1;
    }
    if (std::holds_alternative<std::int64_t>(b))
        return 1;
    return compareUtf16(std::get<std::string>(a), std::get<std::string>(b));
}

void checkKey(const Key& key) {
    if (const auto* i = std::get_if<std::int64_t>(&key)) {
        if (*i < 0 || *i > kMaxIntKey)
            throw VornError("Integer keys need to be in the range 0 - 0xFFFFFFFF, not " + std::to_string(*i) +
                            ".");
        return;
    }
    const auto& s = std::get<std::string>(key);
    if (s.size() > kMaxStringKeyBytes)
        throw VornError("String keys need to be at most 255 UTF-8 bytes long.");
    if (!isValidUtf8(s))
        throw VornError("String keys need to be valid UTF-8.");
}

std::string keyToString(const Key& key) {
    if (const auto* i = std::get_if<std::int64_t>(&key))
        return std::to_string(*i);
    return std::get<std::string>(key);
}

} // namespace vorn
