/*
 * Implements the shared scalar readers and writers that every record builds on. Reading goes
 * through find, which treats a missing key and a null value alike. The value's kind is then
 * checked, and a mismatch fails with a ModelError that names the key, the expected kind and the
 * actual kind. Writing appends keys straight onto the ordered object's storage, so each record
 * builds a fresh object with newObject and writes every key once.
 */
#include "Model/JsonFields.h"

#include <limits>

namespace Model::JsonFields {

// Signed and unsigned integer tokens are both named "integer"; a discarded value, or any value
// outside the listed cases, falls through to the text after the switch.
std::string kindName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "object";
    case Json::value_t::array:
        return "array";
    case Json::value_t::string:
        return "text";
    case Json::value_t::boolean:
        return "boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "integer";
    case Json::value_t::number_float:
        return "real number";
    case Json::value_t::binary:
        return "binary";
    case Json::value_t::discarded:
        break;
    }
    return "discarded value";
}

const Json& requireObject(const Json& value) {
    if (!value.is_object()) {
        throw ModelError("expected object, got " + kindName(value));
    }
    return value;
}

// Scans the members in order and stops at the first match, so a null value counts as missing. The
// argument must be a JSON object: otherwise get_ref throws the library's own type error rather
// than a ModelError, which is why callers run requireObject first.
const Json* find(const Json& object, std::string_view key) {
    const auto& members = object.get_ref<const Json::object_t&>();
    for (const auto& member : members) {
        if (member.first == key) {
            return member.second.is_null() ? nullptr : &member.second;
        }
    }
    return nullptr;
}

void failKind(std::string_view key, std::string_view expected, const Json& value) {
    throw ModelError("\"" + std::string(key) + "\": expected " + std::string(expected) + ", got " +
                     kindName(value));
}

std::optional<std::string> text(const Json& object, std::string_view key) {
    const Json* value = find(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        failKind(key, "text", *value);
    }
    return value->get_ref<const std::string&>();
}

// Unsigned tokens above the signed maximum are refused. For example, 9223372036854775808 fails
// with "integer out of range", while 9223372036854775807 converts unchanged. Negative numbers
// arrive as signed tokens and pass straight through.
std::int64_t integerValue(std::string_view key, const Json& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                throw ModelError("\"" + std::string(key) + "\": integer out of range");
            }
            return static_cast<std::int64_t>(number);
        }
        return value.get<std::int64_t>();
    }
    // failKind never returns, so no value is needed after it.
    failKind(key, "integer", value);
}

std::optional<std::int64_t> integer(const Json& object, std::string_view key) {
    const Json* value = find(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return integerValue(key, *value);
}

std::optional<bool> boolean(const Json& object, std::string_view key) {
    const Json* value = find(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_boolean()) {
        failKind(key, "boolean", *value);
    }
    return value->get<bool>();
}

// Reserving only sizes the underlying vector; a wrong count costs a reallocation, not correctness.
Json newObject(std::size_t keys) {
    Json object = Json::object();
    object.get_ref<Json::object_t&>().reserve(keys);
    return object;
}

// A repeated key would leave two members, and find would only ever see the first of them.
void append(Json& object, std::string_view key, Json value) {
    // The ordered map's own insert searches for the key first; records never write a key twice.
    auto& members = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
    members.emplace_back(std::string(key), std::move(value));
}

// An absent value becomes JSON null, so every scalar key is present in the written output.
void put(Json& object, std::string_view key, const std::optional<std::string>& value) {
    append(object, key, value ? Json(*value) : Json());
}

void put(Json& object, std::string_view key, const std::optional<std::int64_t>& value) {
    append(object, key, value ? Json(*value) : Json());
}

void put(Json& object, std::string_view key, const std::optional<bool>& value) {
    append(object, key, value ? Json(*value) : Json());
}

} // namespace Model::JsonFields
