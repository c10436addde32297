#include "Model/FileSize.h"

namespace Model::FileSize {

std::string megabytesText(const std::optional<std::int64_t>& bytes) {
    if (!bytes) {
        return "0.1";
    }
    constexpr unsigned __int128 megabyte = 1048576;
    const bool negative = *bytes < 0;
    // The magnitude as unsigned, also for the smallest 64-bit value.
    const unsigned __int128 magnitude =
        negative ? static_cast<unsigned __int128>(-(*bytes + 1)) + 1 : static_cast<unsigned __int128>(*bytes);
    // Tenths of a megabyte, rounded half up on the exact quotient.
    const unsigned __int128 tenths = (magnitude * 20 + megabyte) / (2 * megabyte);
    const auto whole = static_cast<std::uint64_t>(tenths / 10);
    const auto fraction = static_cast<unsigned>(tenths % 10);
    return (negative ? "-" : "") + std::to_string(whole) + "." + std::to_string(fraction);
}

} // namespace Model::FileSize
