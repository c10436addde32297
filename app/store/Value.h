#pragma once

#include "store/BigInt.h"
#include "store/DateTime.h"
#include "store/Record.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace vorn {

class VornListImpl;

// One stored value: a tagged variant of the kinds a box file holds. The list kinds carry their
// element type, which decides their type code (a mixed list of integers is still a mixed list).
class Value {
public:
    using Bytes = std::vector<std::uint8_t>;
    using IntList = std::vector<std::int64_t>;
    using DoubleList = std::vector<double>;
    using BoolList = std::vector<bool>;
    using StringList = std::vector<std::string>;
    using List = std::vector<Value>;
    using Map = std::vector<std::pair<Value, Value>>;
    using RecordPtr = std::shared_ptr<const Record>;
    using VornListPtr = std::shared_ptr<const VornListImpl>;
    using Storage = std::variant<std::monostate, std::int64_t, double, bool, std::string, Bytes, IntList,
                                 DoubleList, BoolList, StringList, List, Map, VornListPtr, DateTime,
                                 DateTimeWithoutTZ, BigInt, RecordPtr>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(std::int64_t v) : m_storage(v) {}
    Value(int v) : m_storage(static_cast<std::int64_t>(v)) {}
    Value(double v) : m_storage(v) {}
    Value(bool v) : m_storage(v) {}
    Value(std::string v) : m_storage(std::move(v)) {}
    Value(const char* v) : m_storage(std::string(v)) {}
    Value(Bytes v) : m_storage(std::move(v)) {}
    Value(IntList v) : m_storage(std::move(v)) {}
    Value(DoubleList v) : m_storage(std::move(v)) {}
    Value(BoolList v) : m_storage(std::move(v)) {}
    Value(StringList v) : m_storage(std::move(v)) {}
    Value(List v) : m_storage(std::move(v)) {}
    Value(Map v) : m_storage(std::move(v)) {}
    Value(VornListPtr v) : m_storage(std::move(v)) {}
    Value(DateTime v) : m_storage(v) {}
    Value(DateTimeWithoutTZ v) : m_storage(v) {}
    Value(BigInt v) : m_storage(std::move(v)) {}
    Value(RecordPtr v) : m_storage(std::move(v)) {}
    template <class T>
    requires std::is_base_of_v<Record, T> Value(std::shared_ptr<const T> v)
        : m_storage(RecordPtr(std::move(v))) {}
    template <class T>
    requires std::is_base_of_v<Record, T> Value(std::shared_ptr<T> v) : m_storage(RecordPtr(std::move(v))) {}

    const Storage& storage() const { return m_storage; }
    bool isNull() const { return std::holds_alternative<std::monostate>(m_storage); }
    template <class T> bool is() const { return std::holds_alternative<T>(m_storage); }
    template <class T> const T& as() const { return std::get<T>(m_storage); }
    template <class T> const T* getIf() const { return std::get_if<T>(&m_storage); }
    // The record, or null when the value holds none.
    RecordPtr record() const;

    // The value's own type and its name, as the type registry and its messages see them.
    std::type_index ownType() const;
    std::string typeName() const;
    std::string toString() const;
    std::size_t hash() const;

    friend bool operator==(const Value& a, const Value& b);

private:
    Storage m_storage;
};

} // namespace vorn
