#pragma once

#include "store/Key.h"
#include "store/StoredBytes.h"
#include "store/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vorn {

// What a type adapter may read from a box file. Every read raises NotEnoughBytesError when it
// needs bytes past the current limit.
class BinaryReader {
public:
    virtual ~BinaryReader() = default;
    virtual std::uint8_t readByte() = 0;
    virtual bool readBool() = 0;
    virtual std::int64_t readInt() = 0;
    virtual double readDouble() = 0;
    virtual std::string readString(std::optional<std::uint32_t> byteCount = std::nullopt) = 0;
    virtual Value::Bytes readByteList() = 0;
    // A byte list that may stay in the box file until it is used (a stored document).
    virtual StoredBytes readStoredBytes() { return StoredBytes(readByteList()); }
    virtual Value::IntList readIntList() = 0;
    virtual Value::DoubleList readDoubleList() = 0;
    virtual Value::BoolList readBoolList() = 0;
    virtual Value::StringList readStringList() = 0;
    virtual Value::List readList() = 0;
    virtual Value::Map readMap() = 0;
    virtual Value readVornList() = 0;
    virtual Key readKey() = 0;
    virtual Value read() = 0;
};

} // namespace vorn
