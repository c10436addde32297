#pragma once

#include <string>

namespace vorn {

// An integer of any size, kept as its canonical decimal text ("-" for negatives, no leading zeros).
class BigInt {
public:
    BigInt() = default;
    // Accepts an optional sign and decimal digits; raises FormatError otherwise.
    static BigInt parse(const std::string& text);
    const std::string& toString() const { return m_decimal; }
    bool operator==(const BigInt&) const = default;

private:
    std::string m_decimal = "0";
};

} // namespace vorn
