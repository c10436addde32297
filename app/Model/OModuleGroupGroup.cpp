/*
 * Reads and writes a group whose "o:id" is held as an integer under common rules or as text under
 * the search-item variant. textForm turns any JSON value into text for the search-item case.
 */
#include "Model/OModuleGroupGroup.h"

namespace Model {

namespace {

// The text form of a JSON value: a text unchanged, anything else as written in JSON.
std::string textForm(const Json* value) {
    // A missing key gives "null", the same text a JSON null gives.
    if (value == nullptr) {
        return "null";
    }
    if (value->is_string()) {
        return value->get_ref<const std::string&>();
    }
    // Compact output without indentation and without ASCII escaping; invalid UTF-8 is replaced
    // instead of throwing. For example, 42 becomes "42" and true becomes "true".
    return value->dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

OModuleGroupGroup OModuleGroupGroup::fromJson(const Json& json, PartVariant variant) {
    JsonFields::requireObject(json);
    OModuleGroupGroup result;
    if (variant == PartVariant::SearchItem) {
        result.id = JsonFields::text(json, "@id").value_or(std::string());
        result.oId = textForm(JsonFields::find(json, "o:id"));
    } else {
        result.id = JsonFields::text(json, "@id");
        // Under common rules a missing "o:id" leaves oId empty.
        if (const auto number = JsonFields::integer(json, "o:id")) {
            result.oId = *number;
        }
    }
    result.oName = JsonFields::text(json, "o:name");
    return result;
}

Json OModuleGroupGroup::toJson() const {
    Json json = JsonFields::newObject(3);
    JsonFields::put(json, "@id", id);
    // An empty oId is appended as JSON null, and each held form is written as its own JSON kind.
    if (!oId) {
        JsonFields::append(json, "o:id", Json());
    } else if (const auto* number = std::get_if<std::int64_t>(&*oId)) {
        JsonFields::append(json, "o:id", *number);
    } else {
        JsonFields::append(json, "o:id", std::get<std::string>(*oId));
    }
    JsonFields::put(json, "o:name", oName);
    return json;
}

} // namespace Model
