#pragma once

#include "store/Key.h"
#include "store/StoredBytes.h"
#include "store/Value.h"

#include <cstdint>
#include <string>

namespace vorn {

class VornListImpl;

// What a type adapter may write into a box file. While an adapter writes a record, large byte
// lists are taken by reference (the writer keeps the record alive): an adapter passes
// writeByteList bytes of the record itself, never a temporary.
class BinaryWriter {
public:
    virtual ~BinaryWriter() = default;
    virtual void writeByte(int byte) = 0;
    virtual void writeBool(bool value) = 0;
    virtual void writeInt(std::int64_t value) = 0;
    virtual void writeDouble(double value) = 0;
    virtual void writeString(const std::string& value, bool writeByteCount = true) = 0;
    virtual void writeByteList(const Value::Bytes& bytes) = 0;
    // Written as a byte list; bytes left in a box file are read first.
    virtual void writeStoredBytes(const StoredBytes& bytes) = 0;
    virtual void writeIntList(const Value::IntList& list) = 0;
    virtual void writeDoubleList(const Value::DoubleList& list) = 0;
    virtual void writeBoolList(const Value::BoolList& list) = 0;
    virtual void writeStringList(const Value::StringList& list) = 0;
    virtual void writeList(const Value::List& list) = 0;
    virtual void writeMap(const Value::Map& map) = 0;
    virtual void writeVornList(const VornListImpl& list) = 0;
    virtual void writeKey(const Key& key) = 0;
    virtual void write(const Value& value) = 0;
};

} // namespace vorn
