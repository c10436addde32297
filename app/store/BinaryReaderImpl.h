#pragma once

#include "store/BinaryReader.h"
#include "store/Frame.h"
#include "store/TypeRegistry.h"

#include <cstdint>
#include <optional>

namespace vorn {

// A bounded little-endian reader over box file bytes (not owned; they must outlive the reader).
class BinaryReaderImpl : public BinaryReader {
public:
    BinaryReaderImpl(const std::uint8_t* buffer, std::size_t length, const TypeRegistry& registry);

    std::uint8_t readByte() override;
    bool readBool() override;
    std::int64_t readInt() override;
    double readDouble() override;
    std::string readString(std::optional<std::uint32_t> byteCount = std::nullopt) override;
    Value::Bytes readByteList() override;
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
};

} // namespace vorn
