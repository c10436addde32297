/*
 * Builds, prints and hashes frames; both the hash and equality leave out offset, so frames that
 * differ only in position hash alike.
 */
#include "store/Frame.h"

#include <functional>

namespace vorn {

namespace {
std::string lengthText(const std::optional<std::uint32_t>& length) {
    return length ? std::to_string(*length) : "null";
}
} // namespace

Frame Frame::withValue(Key key, Value value) {
    // A new frame has no length and offset -1 until it is written or read.
    return Frame{std::move(key), std::move(value), false, {}, -1};
}

Frame Frame::deletion(Key key) {
    return Frame{std::move(key), std::nullopt, true, {}, -1};
}

std::string Frame::toString() const {
    if (deleted)
        return "Frame.deleted(key: " + keyToString(key) + ", length: " + lengthText(length) + ")";
    return "Frame(key: " + keyToString(key) + ", value: " + (value ? value->toString() : "null") +
           ", length: " + lengthText(length) + ", offset: " + std::to_string(offset) + ")";
}

std::size_t Frame::hash() const {
    // The parts are folded with a multiply-by-31 step in the order key, value, length, deleted.
    std::size_t h = std::hash<std::string>()(keyToString(key)) ^ key.index();
    h = h * 31 + (value ? value->hash() : 0);
    // An absent length hashes as 0xFFFFFFFF so that it differs from a length of 0.
    h = h * 31 + (length ? *length : 0xFFFFFFFFu);
    return h * 31 + (deleted ? 1 : 0);
}

bool operator==(const Frame& a, const Frame& b) {
    return a.key == b.key && a.value == b.value && a.length == b.length && a.deleted == b.deleted;
}

} // namespace vorn
