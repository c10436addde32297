/*
 * Decodes box-file bytes: 32-bit little-endian counts, numbers as 8-byte doubles, type-coded
 * values, and frames made of a length, a key, an optional value and a trailing CRC. m_offset moves
 * through the buffer and m_limit bounds every read; while a frame's body is decoded, m_limit is
 * narrowed to that body and reset afterwards. readFrame checks a whole frame's length and CRC
 * before decoding it. readFrameHead decodes from only the frame's first bytes, using the private
 * BeyondHead marker when it runs out of bytes and turning every failure into no result. With an
 * origin set, large stored byte lists are recorded as places in the file instead of being copied.
 */
#include "store/BinaryReaderImpl.h"

#include "store/ByteLocations.h"
#include "store/Crc32.h"
#include "store/Utf8.h"
#include "store/VornError.h"
#include "store/VornListImpl.h"

#include <bit>
#include <cmath>

namespace vorn {

namespace {
// A read past the bytes at hand while only a frame's head is loaded.
struct BeyondHead {};
} // namespace

BinaryReaderImpl::BinaryReaderImpl(const std::uint8_t* buffer, std::size_t length,
                                   const TypeRegistry& registry)
    : m_buffer(buffer), m_length(length), m_limit(length), m_registry(registry) {}

void BinaryReaderImpl::requireAvailable(std::size_t count) const {
    // Comparing against m_limit - m_offset rather than adding to m_offset keeps a huge count from
    // wrapping around. m_offset never passes m_limit.
    if (count > m_limit - m_offset)
        throw NotEnoughBytesError();
    // Only while a frame's head is read can the limit lie beyond the bytes at hand.
    if (m_offset + count > m_length)
        throw BeyondHead{};
}

void BinaryReaderImpl::limitAvailableBytes(std::size_t count) {
    requireAvailable(count);
    m_limit = m_offset + count;
}

std::uint32_t BinaryReaderImpl::peekU32At(std::size_t p) const {
    // Little-endian: bytes 10 00 00 00 give 16. The caller must already know that position p plus
    // 4 lies inside the buffer.
    return static_cast<std::uint32_t>(m_buffer[p]) | (static_cast<std::uint32_t>(m_buffer[p + 1]) << 8) |
           (static_cast<std::uint32_t>(m_buffer[p + 2]) << 16) |
           (static_cast<std::uint32_t>(m_buffer[p + 3]) << 24);
}

std::uint32_t BinaryReaderImpl::readU32() {
    requireAvailable(4);
    const auto value = peekU32At(m_offset);
    m_offset += 4;
    return value;
}

std::uint8_t BinaryReaderImpl::readByte() {
    requireAvailable(1);
    return m_buffer[m_offset++];
}

bool BinaryReaderImpl::readBool() {
    return readByte() != 0;
}

double BinaryReaderImpl::readDouble() {
    requireAvailable(8);
    std::uint64_t bits = 0;
    // Builds the 64-bit pattern little-endian by starting at the highest byte, then reinterprets
    // it as an IEEE double.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | m_buffer[m_offset + i];
    m_offset += 8;
    return std::bit_cast<double>(bits);
}

std::int64_t BinaryReaderImpl::readInt() {
    const double value = readDouble();
    // Converting NaN, an infinity or a value outside the 64-bit range would be undefined.
    if (!std::isfinite(value) || value >= 9223372036854775808.0 || value < -9223372036854775808.0)
        throw std::range_error("Stored integer is out of range.");
    return static_cast<std::int64_t>(value);
}

std::string BinaryReaderImpl::readString(std::optional<std::uint32_t> byteCount) {
    const std::uint32_t count = byteCount ? *byteCount : readU32();
    requireAvailable(count);
    const std::uint8_t* start = m_buffer + m_offset;
    // The check runs before the offset moves, so a rejected string leaves the reader at the
    // string's bytes.
    if (!isValidUtf8(start, count))
        throw FormatError("Malformed UTF-8 in stored text.");
    m_offset += count;
    return std::string(reinterpret_cast<const char*>(start), count);
}

Value::Bytes BinaryReaderImpl::readByteList() {
    const std::uint32_t count = readU32();
    requireAvailable(count);
    Value::Bytes bytes(m_buffer + m_offset, m_buffer + m_offset + count);
    m_offset += count;
    return bytes;
}

StoredBytes BinaryReaderImpl::readStoredBytes() {
    const std::uint32_t count = readU32();
    // The bytes are left in the file only with an origin set, inside a frame, and at 64 KiB or
    // more. Only the limit is checked, not the buffer, because in head mode these bytes may lie
    // past what is loaded; the offset then skips them unread.
    if (m_origin && m_frameStart >= 0 && count >= kLazyValueBytes) {
        if (count > m_limit - m_offset)
            throw NotEnoughBytesError();
        auto place = std::make_shared<StoredBytes::Place>();
        place->fs = m_origin->fs;
        place->path = m_origin->path;
        place->queue = m_origin->queue;
        place->completions = m_origin->completions;
        place->frameOffset = m_frameStart;
        place->frameLength = m_frameLength;
        // Recorded relative to the frame's first byte so that the place can be found again from
        // the frame's file offset.
        place->valueOffset = static_cast<std::uint32_t>(m_offset - m_frameBase);
        // Only the first value left in the file of the current frame is recorded.
        if (m_lazyValueStart == 0)
            m_lazyValueStart = place->valueOffset;
        place->valueLength = count;
        ByteLocations::track(place);
        m_offset += count;
        return StoredBytes::inFile(std::move(place));
    }
    requireAvailable(count);
    StoredBytes::Bytes bytes(m_buffer + m_offset, m_buffer + m_offset + count);
    m_offset += count;
    return StoredBytes(std::move(bytes));
}

Value::IntList BinaryReaderImpl::readIntList() {
    const std::uint32_t count = readU32();
    // Checking count times 8 bytes up front makes an absurd count fail before reserve allocates
    // for it. The widening to size_t keeps the product from overflowing 32 bits.
    requireAvailable(static_cast<std::size_t>(count) * 8);
    Value::IntList list;
    list.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        list.push_back(readInt());
    return list;
}

Value::DoubleList BinaryReaderImpl::readDoubleList() {
    const std::uint32_t count = readU32();
    requireAvailable(static_cast<std::size_t>(count) * 8);
    Value::DoubleList list;
    list.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        list.push_back(readDouble());
    return list;
}

Value::BoolList BinaryReaderImpl::readBoolList() {
    const std::uint32_t count = readU32();
    requireAvailable(count);
    Value::BoolList list;
    list.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        list.push_back(readBool());
    return list;
}

Value::StringList BinaryReaderImpl::readStringList() {
    // Elements here vary in size, so there is no up-front check: each element's read checks its
    // own bytes.
    const std::uint32_t count = readU32();
    Value::StringList list;
    for (std::uint32_t i = 0; i < count; ++i)
        list.push_back(readString());
    return list;
}

Value::List BinaryReaderImpl::readList() {
    const std::uint32_t count = readU32();
    Value::List list;
    for (std::uint32_t i = 0; i < count; ++i)
        list.push_back(read());
    return list;
}

// Entries keep their stored order in a list of pairs, and a repeated key stays as a separate
// entry.
Value::Map BinaryReaderImpl::readMap() {
    const std::uint32_t count = readU32();
    Value::Map map;
    for (std::uint32_t i = 0; i < count; ++i) {
        Value key = read();
        Value value = read();
        map.emplace_back(std::move(key), std::move(value));
    }
    return map;
}

Value BinaryReaderImpl::readVornList() {
    const std::uint32_t count = readU32();
    // The box name is a length byte plus Latin-1 bytes, converted to UTF-8 for the key list.
    const std::uint8_t nameLength = readByte();
    requireAvailable(nameLength);
    std::string latin1(reinterpret_cast<const char*>(m_buffer + m_offset), nameLength);
    m_offset += nameLength;
    std::vector<Key> keys;
    for (std::uint32_t i = 0; i < count; ++i)
        keys.push_back(readKey());
    return Value(Value::VornListPtr(std::make_shared<VornListImpl>(
        m_registry.boxLookup(), VornListImpl::latin1ToUtf8(latin1), std::move(keys))));
}

Key BinaryReaderImpl::readKey() {
    // Kind 0 is an unsigned 32-bit integer key. Kind 1 is a length byte and up to 255 raw bytes,
    // taken without the UTF-8 check that readString makes.
    const std::uint8_t kind = readByte();
    if (kind == 0x00)
        return Key(static_cast<std::int64_t>(readU32()));
    if (kind == 0x01) {
        const std::uint8_t length = readByte();
        requireAvailable(length);
        std::string s(reinterpret_cast<const char*>(m_buffer + m_offset), length);
        m_offset += length;
        return Key(std::move(s));
    }
    throw VornError("Unsupported key type. Frame might be corrupted.");
}

Value BinaryReaderImpl::read() {
    const std::uint8_t code = readByte();
    // Codes 0 to 12 are built in; any other code goes to a registered adapter, such as 17 for big
    // integers.
    switch (code) {
    case 0:
        return Value();
    case 1:
        return Value(readInt());
    case 2:
        return Value(readDouble());
    case 3:
        return Value(readBool());
    case 4:
        return Value(readString());
    case 5:
        return Value(readByteList());
    case 6:
        return Value(readIntList());
    case 7:
        return Value(readDoubleList());
    case 8:
        return Value(readBoolList());
    case 9:
        return Value(readStringList());
    case 10:
        return Value(readList());
    case 11:
        return Value(readMap());
    case 12:
        return readVornList();
    default:
        break;
    }
    const ResolvedAdapter* resolved = m_registry.findAdapterForTypeId(code);
    if (!resolved)
        throw VornError("Cannot read, unknown typeId: " + std::to_string(code) +
                        ". Did you forget to register an adapter?");
    return resolved->adapter->readValue(*this);
}

std::optional<Frame> BinaryReaderImpl::readFrame(std::int64_t frameStart) {
    if (availableBytes() < 4)
        return std::nullopt;
    const std::size_t start = m_offset;
    const std::uint32_t frameLength = readU32();
    // The length counts its own 4 bytes and the 4 CRC bytes, so 8 is the smallest frame. After the
    // length is read, the rest must be at hand: a 20-byte frame needs 16 more bytes. On failure
    // the offset is put back, so nothing counts as consumed.
    if (frameLength < 8 || frameLength > availableBytes() + 4) {
        m_offset = start;
        return std::nullopt;
    }
    // The CRC covers the frame from its length field up to the CRC itself.
    const std::uint32_t storedCrc = peekU32At(start + frameLength - 4);
    if (storedCrc != Crc32::compute(m_buffer, start, frameLength - 4)) {
        m_offset = start;
        return std::nullopt;
    }
    // Confines decoding to the key and value, which are frameLength - 8 bytes.
    limitAvailableBytes(frameLength - 8);
    m_lazyValueStart = 0;
    m_frameStart = frameStart;
    m_frameLength = frameLength;
    m_frameBase = start;
    Frame frame;
    frame.key = readKey();
    if (availableBytes() == 0) {
        frame.deleted = true;
    } else {
        frame.value = read();
    }
    frame.length = frameLength;
    frame.offset = frameStart;
    // Jumping to the limit skips any body bytes the value left unread. The 4 added after resetting
    // skip the CRC, which leaves the reader at the next frame.
    m_offset = m_limit;
    resetLimit();
    m_offset += 4;
    // Back outside a frame, readStoredBytes copies again instead of leaving bytes in the file.
    m_frameStart = -1;
    return frame;
}

std::optional<Frame> BinaryReaderImpl::readFrameHead(std::int64_t frameStart, std::uint32_t frameLength) {
    // Works only on a fresh reader whose buffer starts with this frame: the length stored there
    // must match the one given, e.g. 100 KiB for a frame with a 70 KiB document when only the
    // first 4 KiB are loaded.
    if (m_offset != 0 || m_length < 8 || frameLength < 8 || peekU32At(0) != frameLength)
        return std::nullopt;
    m_offset = 4;
    // The limit stops before the CRC. Anything between m_length and m_limit is reachable only
    // through readStoredBytes' file path; any other read there raises BeyondHead.
    m_limit = frameLength - 4; // the value may reach past the bytes at hand
    m_frameStart = frameStart;
    m_frameLength = frameLength;
    m_frameBase = 0;
    m_lazyValueStart = 0;
    try {
        Frame frame;
        frame.key = readKey();
        if (m_offset == m_limit)
            frame.deleted = true;
        else
            frame.value = read();
        frame.length = frameLength;
        frame.offset = frameStart;
        m_frameStart = -1;
        return frame;
    } catch (...) {
        // Too little at hand, or damage that the whole frame's CRC will tell.
        m_frameStart = -1;
        return std::nullopt;
    }
}

} // namespace vorn
