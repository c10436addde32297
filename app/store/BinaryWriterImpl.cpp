#include "store/BinaryWriterImpl.h"

#include "store/Crc32.h"
#include "store/Utf8.h"
#include "store/VornError.h"
#include "store/VornListImpl.h"

#include <bit>
#include <cstring>
#include <limits>

namespace vorn {

namespace {

// These codes must match the reader's switch. Codes for adapter types come from the registry.
enum TypeCode : int {
    kNull = 0,
    kInt = 1,
    kDouble = 2,
    kBool = 3,
    kString = 4,
    kByteList = 5,
    kIntList = 6,
    kDoubleList = 7,
    kBoolList = 8,
    kStringList = 9,
    kList = 10,
    kMap = 11,
    kVornList = 12,
};

// Counts are stored in 32 bits, so a larger collection raises instead of being stored with a cut
// count.
std::uint32_t checkedCount(std::size_t count) {
    if (count > std::numeric_limits<std::uint32_t>::max())
        throw VornError("Value is too large for a box file.");
    return static_cast<std::uint32_t>(count);
}

} // namespace

BinaryWriterImpl::BinaryWriterImpl(const TypeRegistry& registry) : BinaryWriterImpl(registry, Buffer{}) {}

BinaryWriterImpl::BinaryWriterImpl(const TypeRegistry& registry, Buffer recycled) : m_registry(registry) {
    // A recycled buffer is reused only if it is at least the initial size. The bytes are left
    // uninitialised, which holds because everything up to m_offset is written before it is read.
    if (recycled.bytes && recycled.capacity >= kInitialBufferSize) {
        m_buffer = std::move(recycled.bytes);
        m_capacity = recycled.capacity;
    } else {
        m_buffer = std::make_unique_for_overwrite<std::uint8_t[]>(kInitialBufferSize);
        m_capacity = kInitialBufferSize;
    }
}

BinaryWriterImpl::Buffer BinaryWriterImpl::releaseBuffer() {
    Buffer released{std::move(m_buffer), m_capacity};
    m_capacity = 0;
    m_offset = 0;
    m_external.clear();
    m_externalBytes = 0;
    m_keepAlive.clear();
    m_keepAliveBytes.clear();
    m_deferred.clear();
    m_lastFrameHead.reset();
    return released;
}

void BinaryWriterImpl::ensure(std::size_t needed) {
    if (m_capacity - m_offset < needed)
        increaseBufferSize(needed);
}

// Example: with m_offset 100 and 50 needed, 300 minus 1 is 299. Smearing the high bit down gives
// 511, plus 1 gives 512.
void BinaryWriterImpl::increaseBufferSize(std::size_t needed) {
    // The smallest power of two not below twice what the buffer must hold.
    std::uint64_t size = 2 * (static_cast<std::uint64_t>(m_offset) + needed);
    size -= 1;
    size |= size >> 1;
    size |= size >> 2;
    size |= size >> 4;
    size |= size >> 8;
    size |= size >> 16;
    size |= size >> 32;
    size += 1;
    auto bigger = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    if (m_offset > 0)
        std::memcpy(bigger.get(), m_buffer.get(), m_offset);
    m_buffer = std::move(bigger);
    m_capacity = size;
}

void BinaryWriterImpl::putRaw(const void* bytes, std::size_t count) {
    ensure(count);
    // Copying is skipped for zero bytes, where the source pointer may be null.
    if (count > 0)
        std::memcpy(m_buffer.get() + m_offset, bytes, count);
    m_offset += count;
}

void BinaryWriterImpl::putU32(std::uint32_t value) {
    ensure(4);
    putU32At(m_offset, value);
    m_offset += 4;
}

// Reserves nothing, so the caller must already own four bytes at this position. putU32 ensures
// them first, and writeFrame patches the slot it reserved.
void BinaryWriterImpl::putU32At(std::size_t position, std::uint32_t value) {
    m_buffer[position] = static_cast<std::uint8_t>(value);
    m_buffer[position + 1] = static_cast<std::uint8_t>(value >> 8);
    m_buffer[position + 2] = static_cast<std::uint8_t>(value >> 16);
    m_buffer[position + 3] = static_cast<std::uint8_t>(value >> 24);
}

void BinaryWriterImpl::writeByte(int byte) {
    ensure(1);
    m_buffer[m_offset++] = static_cast<std::uint8_t>(byte & 0xFF);
}

void BinaryWriterImpl::writeBool(bool value) {
    writeByte(value ? 1 : 0);
}

void BinaryWriterImpl::writeInt(std::int64_t value) {
    // From 2^63 - 512 up the float64 rounds to 2^63, which no longer reads back as an integer.
    const auto stored = static_cast<double>(value);
    if (stored >= 9223372036854775808.0)
        throw VornError("Integer is too large for a box file: " + std::to_string(value) + ".");
    writeDouble(stored);
}

void BinaryWriterImpl::writeDouble(double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    ensure(8);
    for (int i = 0; i < 8; ++i) {
        m_buffer[m_offset++] = static_cast<std::uint8_t>(bits);
        bits >>= 8;
    }
}

void BinaryWriterImpl::writeString(const std::string& value, bool writeByteCount) {
    // Malformed text would stop the reader, and with it the opening of the whole box.
    if (!isValidUtf8(value))
        throw VornError("Text is not valid UTF-8.");
    if (writeByteCount)
        putU32(checkedCount(value.size()));
    putRaw(value.data(), value.size());
}

void BinaryWriterImpl::writeByteList(const Value::Bytes& bytes) {
    // Only inside an adapter's record is a large list referenced instead of copied. The count goes
    // into the buffer, and the list's bytes are noted as belonging at the current offset.
    // m_externalBytes adds them to the frame length.
    if (bytes.size() >= kLargeByteList && m_recordDepth > 0) {
        putU32(checkedCount(bytes.size()));
        m_external.emplace_back(m_offset, Piece{bytes.data(), bytes.size()});
        m_externalBytes += bytes.size();
        return;
    }
    // One ensure for the count and the bytes together avoids growing the buffer twice.
    ensure(4 + bytes.size());
    putU32(checkedCount(bytes.size()));
    putRaw(bytes.data(), bytes.size());
}

void BinaryWriterImpl::writeStoredBytes(const StoredBytes& bytes) {
    // The loaded bytes are held in m_keepAliveBytes before writeByteList may reference them, so
    // the reference stays valid after this call.
    StoredBytes::Shared held = bytes.load();
    const Value::Bytes& list = *held;
    m_keepAliveBytes.push_back(std::move(held));
    writeByteList(list);
}

// Interleaves buffer spans with the referenced lists: with 20 buffer bytes and one list noted at
// 12, the result is buffer 0 to 12, then the list, then buffer 12 to 20.
std::vector<BinaryWriterImpl::Piece> BinaryWriterImpl::pieces() const {
    std::vector<Piece> out;
    std::size_t from = 0;
    for (const auto& [at, piece] : m_external) {
        if (at > from)
            out.push_back(Piece{m_buffer.get() + from, at - from, from});
        out.push_back(piece);
        from = at;
    }
    if (m_offset > from)
        out.push_back(Piece{m_buffer.get() + from, m_offset - from, from});
    return out;
}

Value::Bytes BinaryWriterImpl::toBytes() const {
    Value::Bytes out;
    out.reserve(size());
    for (const auto& piece : pieces())
        out.insert(out.end(), piece.data, piece.data + piece.size);
    return out;
}

void BinaryWriterImpl::writeIntList(const Value::IntList& list) {
    // Growing once for the count and all elements at 8 bytes each avoids repeated growth inside
    // the loop.
    ensure(4 + list.size() * 8);
    putU32(checkedCount(list.size()));
    for (const auto v : list)
        writeInt(v);
}

void BinaryWriterImpl::writeDoubleList(const Value::DoubleList& list) {
    ensure(4 + list.size() * 8);
    putU32(checkedCount(list.size()));
    for (const auto v : list)
        writeDouble(v);
}

void BinaryWriterImpl::writeBoolList(const Value::BoolList& list) {
    ensure(4 + list.size());
    putU32(checkedCount(list.size()));
    for (const bool v : list)
        writeBool(v);
}

// Strings vary in size, so each writeString grows the buffer as needed and checks its own UTF-8.
void BinaryWriterImpl::writeStringList(const Value::StringList& list) {
    putU32(checkedCount(list.size()));
    for (const auto& s : list)
        writeString(s);
}

void BinaryWriterImpl::writeList(const Value::List& list) {
    putU32(checkedCount(list.size()));
    for (const auto& v : list)
        write(v);
}

void BinaryWriterImpl::writeMap(const Value::Map& map) {
    putU32(checkedCount(map.size()));
    for (const auto& [k, v] : map) {
        write(k);
        write(v);
    }
}

void BinaryWriterImpl::writeVornList(const VornListImpl& list) {
    // The box name is written as Latin-1 behind a single length byte, so it cannot pass 255 bytes.
    const std::string name = list.boxNameLatin1();
    if (name.size() > 255)
        throw VornError("Box name is too long for a key list.");
    putU32(checkedCount(list.keys().size()));
    writeByte(static_cast<int>(name.size()));
    putRaw(name.data(), name.size());
    for (const auto& key : list.keys())
        writeKey(key);
}

void BinaryWriterImpl::writeKey(const Key& key) {
    // A key the format cannot hold is refused here rather than cut to its low bits.
    checkKey(key);
    // Integer keys become a 0x00 byte and 4 bytes; string keys become a 0x01 byte, a length byte
    // and the bytes, which is the layout readKey expects.
    if (const auto* i = std::get_if<std::int64_t>(&key)) {
        writeByte(0x00);
        putU32(static_cast<std::uint32_t>(*i));
    } else {
        const auto& s = std::get<std::string>(key);
        writeByte(0x01);
        writeByte(static_cast<int>(s.size()));
        putRaw(s.data(), s.size());
    }
}

void BinaryWriterImpl::write(const Value& value) {
    const auto& storage = value.storage();
    // The first five alternatives are dispatched by index; the collection types below are matched
    // by type.
    switch (storage.index()) {
    case 0:
        writeByte(kNull);
        return;
    case 1:
        writeByte(kInt);
        writeInt(std::get<std::int64_t>(storage));
        return;
    case 2:
        writeByte(kDouble);
        writeDouble(std::get<double>(storage));
        return;
    case 3:
        writeByte(kBool);
        writeBool(std::get<bool>(storage));
        return;
    case 4:
        writeByte(kString);
        writeString(std::get<std::string>(storage));
        return;
    default:
        break;
    }
    // A null key-list pointer is not written as a key list and falls through to the later checks.
    if (const auto* l = value.getIf<Value::VornListPtr>(); l && *l) {
        writeByte(kVornList);
        writeVornList(**l);
        return;
    }
    if (const auto* list = value.getIf<Value::List>()) {
        writeByte(kList);
        writeList(*list);
        return;
    }
    if (const auto* bytes = value.getIf<Value::Bytes>()) {
        writeByte(kByteList);
        writeByteList(*bytes);
        return;
    }
    if (const auto* ints = value.getIf<Value::IntList>()) {
        writeByte(kIntList);
        writeIntList(*ints);
        return;
    }
    if (const auto* doubles = value.getIf<Value::DoubleList>()) {
        writeByte(kDoubleList);
        writeDoubleList(*doubles);
        return;
    }
    if (const auto* bools = value.getIf<Value::BoolList>()) {
        writeByte(kBoolList);
        writeBoolList(*bools);
        return;
    }
    if (const auto* strings = value.getIf<Value::StringList>()) {
        writeByte(kStringList);
        writeStringList(*strings);
        return;
    }
    if (const auto* map = value.getIf<Value::Map>()) {
        writeByte(kMap);
        writeMap(*map);
        return;
    }
    // Any other type needs a registered adapter. The adapter's type code is written first,
    // followed by whatever the adapter writes.
    const ResolvedAdapter* resolved = m_registry.findAdapterForValue(value);
    if (!resolved)
        throw VornError("Cannot write, unknown type: " + value.typeName() +
                        ". Did you forget to register an adapter?");
    writeByte(resolved->typeCode);
    auto record = value.record();
    // Without a record the adapter writes directly, and since the depth stays at 0 its large byte
    // lists are copied.
    if (!record) {
        resolved->adapter->writeValue(*this, value);
        return;
    }
    // The record stays alive with the writer, so its byte lists may be referenced.
    m_keepAlive.push_back(std::move(record));
    // Raises the record depth for the adapter's call and lowers it again even if the adapter
    // throws.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(++d) {}
        ~Depth() { --depth; }
    } depth(m_recordDepth);
    resolved->adapter->writeValue(*this, value);
}

std::uint32_t BinaryWriterImpl::writeFrame(const Frame& frame) {
    const std::size_t start = m_offset;
    const std::size_t firstExternal = m_external.size();
    const std::size_t externalBefore = m_externalBytes;
    // Reserves the length slot, which is filled once the key and value are written.
    ensure(4);
    m_offset += 4;
    writeKey(frame.key);
    if (!frame.deleted)
        write(frame.value ? *frame.value : Value());
    // Counts buffer bytes, referenced bytes and the 4-byte CRC. An int key (5 bytes) with an int
    // value (9 bytes) gives 4 + 5 + 9 + 0 + 4 = 22, and the reader then limits itself to 22 - 8 =
    // 14 body bytes.
    const std::size_t length = (m_offset - start) + (m_externalBytes - externalBefore) + 4;
    if (length > std::numeric_limits<std::uint32_t>::max())
        throw VornError("Value is too large for a box file.");
    putU32At(start, static_cast<std::uint32_t>(length));
    const std::size_t endExternal = m_external.size();
    m_lastFrameHead.reset();
    // A head is noted only when the frame holds exactly one referenced list and that list ends it,
    // so the head spans the frame's buffer bytes from its length up to that list.
    if (endExternal == firstExternal + 1 && m_external[firstExternal].first == m_offset)
        m_lastFrameHead = std::make_pair(start, m_offset - start);
    const DeferredCrc crc{start, m_offset, firstExternal, endExternal};
    // With deferral on, only frames with referenced lists wait: a 0 is written into the CRC slot,
    // and completeCrc later overwrites it. The referenced bytes must still be alive then.
    if (m_deferCrcs && endExternal > firstExternal) {
        m_deferred.push_back(crc);
        putU32(0);
    } else {
        putU32(frameCrc(crc));
    }
    return static_cast<std::uint32_t>(length);
}

std::optional<BinaryWriterImpl::Piece> BinaryWriterImpl::lastFrameHead() const {
    if (!m_lastFrameHead)
        return std::nullopt;
    return Piece{m_buffer.get() + m_lastFrameHead->first, m_lastFrameHead->second, m_lastFrameHead->first};
}

std::uint32_t BinaryWriterImpl::frameCrc(const DeferredCrc& frame) const {
    // The CRC runs over the buffer's bytes and the referenced lists in their order.
    std::uint32_t crc = 0;
    std::size_t from = frame.frameStart;
    for (std::size_t i = frame.firstReferenced; i < frame.endReferenced; ++i) {
        const auto& [at, piece] = m_external[i];
        crc = Crc32::update(crc, m_buffer.get() + from, at - from);
        crc = Crc32::update(crc, piece.data, piece.size);
        from = at;
    }
    return Crc32::update(crc, m_buffer.get() + from, frame.crcAt - from);
}

void BinaryWriterImpl::completeCrc(std::size_t index) {
    // Overwrites the zero placeholder in place at the position noted by writeFrame.
    putU32At(m_deferred[index].crcAt, frameCrc(m_deferred[index]));
}

} // namespace vorn
