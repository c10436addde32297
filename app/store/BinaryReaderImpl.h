#pragma once

#include "store/BinaryReader.h"
#include "store/Frame.h"
#include "store/TypeRegistry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vorn {

// A bounded little-endian reader over box file bytes (not owned; they must outlive the reader).
class BinaryReaderImpl final : public BinaryReader {
public:
    // Byte values of at least this size read through readStoredBytes stay in the box file when the
    // reader knows the file.
    static constexpr std::uint32_t kLazyValueBytes = 64 * 1024;

    // The box file the bytes come from, and where a value left there is read later.
    struct Origin {
        std::shared_ptr<FileSystem> fs;
        std::string path;
        std::shared_ptr<TaskQueue> queue;
        std::shared_ptr<Completions> completions;
    };

    BinaryReaderImpl(const std::uint8_t* buffer, std::size_t length, const TypeRegistry& registry);

    std::uint8_t readByte() override;
    bool readBool() override;
    std::int64_t readInt() override;
    double readDouble() override;
    std::string readString(std::optional<std::uint32_t> byteCount = std::nullopt) override;
    Value::Bytes readByteList() override;
    StoredBytes readStoredBytes() override;
    Value::IntList readIntList() override;
    Value::DoubleList readDoubleList() override;
    Value::BoolList readBoolList() override;
    Value::StringList readStringList() override;
    Value::List readList() override;
    Value::Map readMap() override;
    Value readVornList() override;
    Key readKey() override;
    Value read() override;

    // The next frame, or none when it is damaged (short, bad length, bad CRC). A frame that
    // passes its CRC but cannot be decoded raises its error.
    std::optional<Frame> readFrame(std::int64_t frameStart);
    // The frame whose first bytes the buffer holds (the length of the whole frame is given), its
    // large stored bytes left in the file and its CRC not checked (that happens when the bytes are
    // read). None when the head does not suffice or cannot be decoded: the caller then reads the
    // whole frame with readFrame.
    std::optional<Frame> readFrameHead(std::int64_t frameStart, std::uint32_t frameLength);
    // Where in the last frame read the first value left in the file begins (0: none was left).
    std::size_t lazyValueStart() const { return m_lazyValueStart; }
    // Makes readStoredBytes leave large values in this file.
    void setOrigin(const Origin* origin) { m_origin = origin; }

    std::size_t usedBytes() const { return m_offset; }
    std::size_t availableBytes() const { return m_limit - m_offset; }
    void limitAvailableBytes(std::size_t count);
    void resetLimit() { m_limit = m_length; }

private:
    void requireAvailable(std::size_t count) const;
    std::uint32_t readU32();
    std::uint32_t peekU32At(std::size_t position) const;

    const std::uint8_t* m_buffer;
    std::size_t m_length;
    std::size_t m_limit;
    std::size_t m_offset = 0;
    const TypeRegistry& m_registry;
    const Origin* m_origin = nullptr;
    std::int64_t m_frameStart = -1;
    std::uint32_t m_frameLength = 0;
    std::size_t m_frameBase = 0; // buffer position of the frame's first byte
    std::size_t m_lazyValueStart = 0;
};

} // namespace vorn
