/*
 * Gives a stored value the text, type, hash and equality that the registry, messages and maps use.
 * Each method switches on the variant's alternative. Records report their dynamic type and are
 * hashed and compared by pointer. Lists, maps and bytes are hashed only by their size, which keeps
 * the hash consistent with operator== while staying cheap.
 */
#include "store/Value.h"

#include "store/VornListImpl.h"

#include <functional>
#include <sstream>

namespace vorn {

namespace {

template <class List> std::string joinList(const List& list) {
    std::ostringstream out;
    out << '[';
    bool first = true;
    for (const auto& element : list) {
        if (!first)
            out << ", ";
        first = false;
        // The vector<bool> elements are proxies whose decayed type is not bool, so BoolList is
        // matched by the list type instead. In the last branch, the unary plus prints Bytes
        // elements as numbers rather than as characters.
        if constexpr (std::is_same_v<std::decay_t<decltype(element)>, Value>)
            out << element.toString();
        else if constexpr (std::is_same_v<std::decay_t<decltype(element)>, std::string>)
            out << element;
        else if constexpr (std::is_same_v<std::decay_t<decltype(element)>, bool> ||
                           std::is_same_v<List, Value::BoolList>)
            out << (element ? "true" : "false");
        else
            out << +element;
    }
    out << ']';
    return out.str();
}

} // namespace

Value::RecordPtr Value::record() const {
    if (const auto* r = std::get_if<RecordPtr>(&m_storage))
        return *r;
    return nullptr;
}

// A null record still reports Record, while a set record reports its most derived type through
// typeid of the object. Every other kind reports its variant alternative.
std::type_index Value::ownType() const {
    if (const auto* r = std::get_if<RecordPtr>(&m_storage))
        return *r ? std::type_index(typeid(**r)) : std::type_index(typeid(Record));
    return std::visit([](const auto& v) { return std::type_index(typeid(v)); }, m_storage);
}

std::string Value::typeName() const {
    if (const auto* r = std::get_if<RecordPtr>(&m_storage))
        return *r ? (*r)->recordTypeName() : "Record";
    return shortTypeName(ownType().name());
}

std::string Value::toString() const {
    return std::visit(
        [this](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return "null";
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<T, double>) {
                // This uses the stream's default formatting of six significant digits, so 0.1 +
                // 0.2 prints as 0.3.
                std::ostringstream out;
                out << v;
                return out.str();
            } else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, Map>) {
                // Pairs are written in stored order, so {1: "a", 2: "b"} lists keys in the order
                // they were inserted.
                std::string out = "{";
                for (std::size_t i = 0; i < v.size(); ++i)
                    out += (i ? ", " : "") + v[i].first.toString() + ": " + v[i].second.toString();
                return out + "}";
            } else if constexpr (std::is_same_v<T, VornListPtr>)
                return v ? "VornList(" + v->boxName() + ")" : "null";
            else if constexpr (std::is_same_v<T, DateTime>)
                return "DateTime(" + std::to_string(v.microsecondsSinceEpoch) +
                       (v.isUtc ? "us, UTC)" : "us)");
            else if constexpr (std::is_same_v<T, DateTimeWithoutTZ>)
                return "DateTimeWithoutTZ(" + std::to_string(v.microsecondsSinceEpoch) + "us)";
            else if constexpr (std::is_same_v<T, BigInt>)
                return v.toString();
            else if constexpr (std::is_same_v<T, RecordPtr>)
                return "Instance of '" + typeName() + "'";
            else
                return joinList(v);
        },
        m_storage);
}

// The hash is seeded with the alternative's index, so an empty IntList and an empty StringList
// differ. Each kind then folds in one number with a factor of 31. Null adds nothing beyond the
// index.
std::size_t Value::hash() const {
    std::size_t h = m_storage.index();
    std::visit(
        [&h](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, double> ||
                          std::is_same_v<T, bool> || std::is_same_v<T, std::string>)
                h = h * 31 + std::hash<T>()(v);
            else if constexpr (std::is_same_v<T, RecordPtr> || std::is_same_v<T, VornListPtr>)
                h = h * 31 + std::hash<const void*>()(v.get());
            else if constexpr (std::is_same_v<T, BigInt>)
                h = h * 31 + std::hash<std::string>()(v.toString());
            else if constexpr (std::is_same_v<T, DateTime> || std::is_same_v<T, DateTimeWithoutTZ>)
                h = h * 31 + std::hash<std::int64_t>()(v.microsecondsSinceEpoch);
            else if constexpr (!std::is_same_v<T, std::monostate>)
                h = h * 31 + v.size();
        },
        m_storage);
    return h;
}

// Values are equal only when they hold the same alternative with equal content; record and list
// pointers compare by identity, not by the object's fields.
bool operator==(const Value& a, const Value& b) {
    return a.m_storage == b.m_storage;
}

} // namespace vorn
