/*
 * Shared helpers behind every account model's fromJson and toJson. Each reader first goes through
 * present, which rejects a non-object, and then checks the JSON kind of the value. Absence comes
 * back as an empty optional. On writing, orNull turns empty scalars into null, while putRecord
 * leaves empty nested records out.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

// Reading rules of the account replies: a missing key or a JSON null leaves a field empty, a value
// of another JSON kind fails the whole reading.
namespace AccountJson {
using Json = nlohmann::ordered_json;

class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Returns a pointer into object, valid only while object lives; null covers both a missing key and
// a JSON null.
inline const Json* present(const Json& object, const char* key) {
    if (!object.is_object())
        throw ReadError("account reply: not a JSON object");
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

inline std::optional<std::string> text(const Json& object, const char* key) {
    const Json* value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw ReadError(std::string("account reply: \"") + key + "\" is not text");
    return value->get<std::string>();
}

inline std::optional<std::int64_t> integer(const Json& object, const char* key) {
    const Json* value = present(object, key);
    if (!value)
        return std::nullopt;
    // Signed and unsigned tokens both pass here, but a float such as 1.0 fails. An unsigned
    // 9223372036854775808 exceeds the int64 maximum by one and is rejected below.
    if (!value->is_number_integer())
        throw ReadError(std::string("account reply: \"") + key + "\" is not an integer");
    // An unsigned token above the signed range would wrap to a negative number.
    if (value->is_number_unsigned() &&
        value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        throw ReadError(std::string("account reply: \"") + key + "\" is out of range");
    return value->get<std::int64_t>();
}

inline std::optional<bool> boolean(const Json& object, const char* key) {
    const Json* value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        throw ReadError(std::string("account reply: \"") + key + "\" is not a boolean");
    return value->get<bool>();
}

inline std::optional<Json> list(const Json& object, const char* key) {
    const Json* value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_array())
        throw ReadError(std::string("account reply: \"") + key + "\" is not a list");
    return *value;
}

// Record must provide a static fromJson; a ReadError from an inner field passes up and fails the
// outer reading.
template <class Record> std::optional<Record> record(const Json& object, const char* key) {
    const Json* value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_object())
        throw ReadError(std::string("account reply: \"") + key + "\" is not an object");
    return Record::fromJson(*value);
}

template <class T> Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// Unlike orNull, an empty record leaves the key out instead of writing null.
template <class Record> void putRecord(Json& out, const char* key, const std::optional<Record>& value) {
    if (value)
        out[key] = value->toJson();
}
} // namespace AccountJson
