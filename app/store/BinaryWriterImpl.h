#pragma once

#include "store/BinaryWriter.h"
#include "store/Frame.h"
#include "store/TypeRegistry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vorn {

// A growable little-endian writer of box file bytes. The buffer grows to at least twice what it
// must hold. Byte lists of kLargeByteList bytes or more that belong to a record are not copied
// in: the writer keeps the record and a reference to the bytes and hands them to the file between
// the buffer's bytes, which spares a copy (and its memory) of every stored document.
class BinaryWriterImpl : public BinaryWriter {
public:
    static constexpr std::size_t kInitialBufferSize = 4096;
    static constexpr std::size_t kLargeByteList = 64 * 1024;

    // One piece of the output, in order: buffer bytes or a referenced byte list.
    struct Piece {
        const std::uint8_t* data;
        std::size_t size;
        std::size_t bufferAt = kReferenced; // where in the buffer the bytes are
    };
    static constexpr std::size_t kReferenced = static_cast<std::size_t>(-1);

    // A frame with referenced byte lists whose CRC is left for later (deferCrcs): its place in
    // the buffer and its referenced lists (m_external's indices first ... last - 1).
    struct DeferredCrc {
        std::size_t frameStart;
        std::size_t crcAt;
        std::size_t firstReferenced;
        std::size_t endReferenced;
    };

    // A buffer handed from one writer to the next, so that repeated writes reuse its memory.
    struct Buffer {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::size_t capacity = 0;
    };

    explicit BinaryWriterImpl(const TypeRegistry& registry);
    // Starts with the recycled buffer when it holds at least kInitialBufferSize bytes.
    BinaryWriterImpl(const TypeRegistry& registry, Buffer recycled);

    void writeByte(int byte) override;
    void writeBool(bool value) override;
    void writeInt(std::int64_t value) override;
    void writeDouble(double value) override;
    void writeString(const std::string& value, bool writeByteCount = true) override;
    void writeByteList(const Value::Bytes& bytes) override;
    void writeStoredBytes(const StoredBytes& bytes) override;
    void writeIntList(const Value::IntList& list) override;
    void writeDoubleList(const Value::DoubleList& list) override;
    void writeBoolList(const Value::BoolList& list) override;
    void writeStringList(const Value::StringList& list) override;
    void writeList(const Value::List& list) override;
    void writeMap(const Value::Map& map) override;
    void writeVornList(const VornListImpl& list) override;
    void writeKey(const Key& key) override;
    void write(const Value& value) override;

    // Appends one whole frame and returns its length in bytes.
    std::uint32_t writeFrame(const Frame& frame);
    // The bytes of the last frame written before its one referenced byte list, when that list
    // runs up to the frame's CRC (a stored document); otherwise none.
    std::optional<Piece> lastFrameHead() const;

    // From now on the CRC of a frame with referenced byte lists is not computed by writeFrame:
    // its four bytes wait in the buffer until completeCrc, which may run on another thread
    // while the bytes around it are read (the writer must not be changed meanwhile).
    void deferCrcs() { m_deferCrcs = true; }
    const std::vector<DeferredCrc>& deferredCrcs() const { return m_deferred; }
    void completeCrc(std::size_t index);

    // The bytes written so far, in pieces (no copy) or as one array (a copy).
    std::vector<Piece> pieces() const;
    Value::Bytes toBytes() const;
    std::size_t size() const { return m_offset + m_externalBytes; }
    std::size_t capacity() const { return m_capacity; }
    // Hands the buffer over for a later writer; this writer is empty afterwards and allocates
    // a new buffer when written to again.
    Buffer releaseBuffer();

private:
    void ensure(std::size_t needed);
    void increaseBufferSize(std::size_t needed);
    void putU32(std::uint32_t value);
    void putU32At(std::size_t position, std::uint32_t value);
    void putRaw(const void* bytes, std::size_t count);
    std::uint32_t frameCrc(const DeferredCrc& frame) const;

    const TypeRegistry& m_registry;
    // Allocated without zero-filling, so only the bytes written occupy memory.
    std::unique_ptr<std::uint8_t[]> m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_offset = 0;
    // Referenced byte lists, each with the buffer position it follows.
    std::vector<std::pair<std::size_t, Piece>> m_external;
    std::size_t m_externalBytes = 0;
    // The records whose bytes are referenced, and whether a record's adapter is writing now.
    std::vector<Value::RecordPtr> m_keepAlive;
    std::vector<StoredBytes::Shared> m_keepAliveBytes; // stored bytes read for this write
    int m_recordDepth = 0;
    bool m_deferCrcs = false;
    std::vector<DeferredCrc> m_deferred;
    std::optional<std::pair<std::size_t, std::size_t>> m_lastFrameHead; // start and length
};

} // namespace vorn
