#pragma once

#include "store/BinaryReader.h"
#include "store/BinaryWriter.h"
#include "store/Record.h"
#include "store/Value.h"

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace vorn {

// Writes and reads the payload of one value type. The store puts no length or tag around the
// payload, so read must consume exactly what write produced.
class TypeAdapterBase {
public:
    virtual ~TypeAdapterBase() = default;
    virtual int typeId() const = 0;
    virtual Value readValue(BinaryReader& reader) const = 0;
    virtual void writeValue(BinaryWriter& writer, const Value& value) const = 0;
    // The declared value type, and whether a value belongs to it (is of it or of a type derived from it).
    virtual std::type_index valueType() const = 0;
    virtual bool accepts(const Value& value) const = 0;
    virtual std::string valueTypeName() const = 0;
    // True for an adapter declared for every record type at once.
    virtual bool isCatchAll() const { return false; }
};

// Base of the adapters of record types: T derives from Record.
template <class T> class TypeAdapter : public TypeAdapterBase {
    static_assert(std::is_base_of_v<Record, T>, "record types derive from vorn::Record");

public:
    explicit TypeAdapter(int typeId) : m_typeId(typeId) {}
    int typeId() const override { return m_typeId; }

    virtual std::shared_ptr<const T> read(BinaryReader& reader) const = 0;
    virtual void write(BinaryWriter& writer, const T& record) const = 0;

    Value readValue(BinaryReader& reader) const final { return Value(read(reader)); }
    void writeValue(BinaryWriter& writer, const Value& value) const final {
        write(writer, dynamic_cast<const T&>(*value.record()));
    }
    std::type_index valueType() const final { return typeid(T); }
    bool accepts(const Value& value) const final {
        const auto record = value.record();
        return record && dynamic_cast<const T*>(record.get()) != nullptr;
    }
    std::string valueTypeName() const final { return shortTypeName(typeid(T).name()); }
    bool isCatchAll() const final { return std::is_same_v<T, Record>; }

private:
    int m_typeId;
};

} // namespace vorn
