/*
 * Parses text into BigInt's canonical decimal form. It accepts one optional sign followed by at
 * least one digit, and nothing but digits. Leading zeros are dropped down to a last digit, and
 * minus zero loses its sign.
 */
#include "store/BigInt.h"

#include "store/VornError.h"

namespace vorn {

BigInt BigInt::parse(const std::string& text) {
    std::size_t pos = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        pos = 1;
    }
    if (pos >= text.size())
        throw FormatError("Invalid big integer: \"" + text + "\"");
    for (std::size_t i = pos; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            throw FormatError("Invalid big integer: \"" + text + "\"");
    }
    // The last digit is always kept, so "000" becomes "0".
    while (pos + 1 < text.size() && text[pos] == '0')
        ++pos;
    BigInt result;
    result.m_decimal.clear();
    // A sign is written only for nonzero values: "-007" becomes "-7", while "-000" becomes "0".
    if (negative && !(text.size() - pos == 1 && text[pos] == '0'))
        result.m_decimal.push_back('-');
    result.m_decimal.append(text, pos, std::string::npos);
    return result;
}

} // namespace vorn
