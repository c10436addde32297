#pragma once

#include "Model/ModelError.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Model {

// Every record reads from and writes to JSON that keeps its keys in insertion order and tells the
// integer token 12 from the real 12.0.
using Json = nlohmann::ordered_json;

// The reading and writing rules that every record of the model shares:
// - text, integer, boolean: a missing key or null is absent, a value of another kind fails;
// - part: a missing key or null is absent, a JSON object is read by the part, anything else fails;
// - list: a missing key or null is absent, an array of objects is read element by element;
// - writing: scalars always (null when absent), parts and lists only when present.
namespace JsonFields {

// The JSON kind of a value, as error texts name it.
std::string kindName(const Json& value);

// Fails unless the value is a JSON object; returns it.
const Json& requireObject(const Json& value);

// The value under the key, or nullptr when the key is missing or holds null.
const Json* find(const Json& object, std::string_view key);

[[noreturn]] void failKind(std::string_view key, std::string_view expected, const Json& value);

std::optional<std::string> text(const Json& object, std::string_view key);
std::optional<std::int64_t> integer(const Json& object, std::string_view key);
std::optional<bool> boolean(const Json& object, std::string_view key);

// A JSON integer token as a 64-bit integer; fails on a real, on any other kind and on an integer
// beyond the 64-bit signed range.
std::int64_t integerValue(std::string_view key, const Json& value);

// A part under the key, read by T::fromJson(object, args...).
template <class T, class... Args>
std::optional<T> part(const Json& object, std::string_view key, Args&&... args) {
    const Json* value = find(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_object()) {
        failKind(key, "object", *value);
    }
    try {
        return T::fromJson(*value, std::forward<Args>(args)...);
    } catch (const ModelError& error) {
        throw error.within(std::string(key));
    }
}

// The elements of an array, each read by T::fromJson(element, args...); fails on a non-object.
template <class T, class... Args>
std::vector<T> elements(const Json& array, std::string_view key, Args&&... args) {
    std::vector<T> result;
    result.reserve(array.size());
    std::size_t index = 0;
    for (const Json& element : array) {
        if (!element.is_object()) {
            failKind(std::string(key) + "[" + std::to_string(index) + "]", "object", element);
        }
        try {
            result.push_back(T::fromJson(element, args...));
        } catch (const ModelError& error) {
            throw error.within(std::string(key) + "[" + std::to_string(index) + "]");
        }
        ++index;
    }
    return result;
}

// A list under the key.
template <class T, class... Args>
std::optional<std::vector<T>> list(const Json& object, std::string_view key, Args&&... args) {
    const Json* value = find(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_array()) {
        failKind(key, "array", *value);
    }
    return elements<T>(*value, key, std::forward<Args>(args)...);
}

// A new object with room for the given number of keys.
Json newObject(std::size_t keys);

// Appends a key that the object does not hold yet (records write each key once).
void append(Json& object, std::string_view key, Json value);

void put(Json& object, std::string_view key, const std::optional<std::string>& value);
void put(Json& object, std::string_view key, const std::optional<std::int64_t>& value);
void put(Json& object, std::string_view key, const std::optional<bool>& value);

template <class T, class... Args>
void putPart(Json& object, std::string_view key, const std::optional<T>& value, Args&&... args) {
    if (value) {
        append(object, key, value->toJson(std::forward<Args>(args)...));
    }
}

template <class T, class... Args>
void putList(Json& object, std::string_view key, const std::optional<std::vector<T>>& value, Args&&... args) {
    if (!value) {
        return;
    }
    Json array = Json::array();
    auto& items = array.get_ref<Json::array_t&>();
    items.reserve(value->size());
    for (const T& element : *value) {
        items.push_back(element.toJson(args...));
    }
    append(object, key, std::move(array));
}

} // namespace JsonFields
} // namespace Model
