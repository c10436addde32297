/*
 * Turns a JSON value into a 64-bit signed integer or nothing. JSON integers pass through while
 * they fit. Text is stripped of UTF-8 white space at both ends, then of one sign and an optional
 * "0x" prefix, and its digits are accumulated with an overflow check. whiteSpaceAt serves trimmed,
 * trimmed serves parseIntegerText, and digitValue checks each digit against the chosen base. Every
 * rejection is an empty optional, never an exception.
 */
#include "Model/LenientInteger.h"

#include <limits>

namespace Model {

namespace {

// Length in bytes of a UTF-8 encoded white-space character at the position, or 0. Covers the
// white space that text trimming commonly knows: ASCII, NEL, NBSP, the Unicode spaces, line and
// paragraph separators and the byte-order mark.
std::size_t whiteSpaceAt(std::string_view text, std::size_t at) {
    // Reads relative to the start position; both callers keep at below the text's size, and the
    // length checks below guard the bytes after it.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const std::size_t left = text.size() - at;
    const unsigned char c = byte(0);
    if (c == ' ' || (c >= '\t' && c <= '\r')) {
        return 1;
    }
    if (left >= 2 && c == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) {
        return 2;
    }
    if (left >= 3) {
        // The code point is assembled before the lead and continuation bytes are checked, and is
        // trusted only when those checks pass. For example, E3 80 80 gives 3 << 12 | 0 | 0 =
        // 0x3000.
        const unsigned code = (c & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
        if ((c & 0xF0u) == 0xE0u && (byte(1) & 0xC0u) == 0x80u && (byte(2) & 0xC0u) == 0x80u &&
            (code == 0x1680 || (code >= 0x2000 && code <= 0x200A) || code == 0x2028 || code == 0x2029 ||
             code == 0x202F || code == 0x205F || code == 0x3000 || code == 0xFEFF)) {
            return 3;
        }
    }
    return 0;
}

std::string_view trimmed(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t length = whiteSpaceAt(text, begin);
        if (length == 0) {
            break;
        }
        begin += length;
    }
    text.remove_prefix(begin);
    // Trailing white space: step back over one character at a time.
    bool trimmedOne = true;
    while (trimmedOne && !text.empty()) {
        trimmedOne = false;
        // Tries suffixes of 1, 2 and 3 bytes and strips one only when a white-space character of
        // exactly that length starts there. The last byte alone of a two-byte space is not white
        // space, so the one-byte try fails and the two-byte try strips it.
        for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
            const std::size_t at = text.size() - length;
            if (whiteSpaceAt(text, at) == length) {
                text.remove_suffix(length);
                trimmedOne = true;
                break;
            }
        }
    }
    return text;
}

int digitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    // Letters beyond the base are rejected: 'a' gives 10, which is not below base 10, so it yields
    // -1.
    return value < base ? value : -1;
}

std::optional<std::int64_t> parseIntegerText(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // Needs more than two characters, so a bare "0x" stays decimal and fails on the 'x'. A sign is
    // accepted only before the prefix, so "0x-1" fails.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // An empty text, a lone sign or white space alone gives nothing.
    if (text.empty()) {
        return std::nullopt;
    }
    // Accumulate the magnitude; the negative range reaches one further than the positive.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        const int digit = digitValue(c, base);
        if (digit < 0) {
            return std::nullopt;
        }
        // Tests magnitude * base + digit <= limit without overflowing. With the positive limit
        // 9223372036854775807, magnitude 922337203685477580 and digit 8 give (limit - 8) / 10 =
        // 922337203685477579, so the value is rejected. The negative limit ends in 808 and accepts
        // the same step.
        if (magnitude > (limit - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base)) {
            return std::nullopt;
        }
        magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    if (negative) {
        // Negates magnitude - 1 and subtracts one, so 2^63 becomes the minimum int64 without
        // overflow. "-0" gives 0.
        return magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1;
    }
    return static_cast<std::int64_t>(magnitude);
}

} // namespace

std::optional<std::int64_t> lenientInteger(const Json& value) {
    // Unsigned is tested first because is_number_integer is true for unsigned numbers as well.
    // Values above the int64 maximum are rejected, not wrapped.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    // Floating-point numbers such as 3.0 are not integers here and fall through to nothing.
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_string()) {
        return parseIntegerText(value.get_ref<const std::string&>());
    }
    return std::nullopt;
}

} // namespace Model
