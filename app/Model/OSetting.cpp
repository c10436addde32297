/*
 * Keeps the reading-list names as raw JSON elements and fails on read only when the key is missing
 * or not an array. Each element's kind is checked when categoryName takes it.
 */
#include "Model/OSetting.h"

namespace Model {

OSetting OSetting::fromJson(const Json& json) {
    JsonFields::requireObject(json);
    const Json* categories = JsonFields::find(json, "userprofile_categories");
    if (categories == nullptr) {
        // A missing key gets its own message, since failKind is given a value to describe.
        throw ModelError("\"userprofile_categories\": expected array, got nothing");
    }
    if (!categories->is_array()) {
        JsonFields::failKind("userprofile_categories", "array", *categories);
    }
    OSetting result;
    // Elements are copied unchecked; a non-text name is caught only in categoryName.
    result.userprofileCategories = categories->get<std::vector<Json>>();
    return result;
}

Json OSetting::toJson() const {
    Json json = JsonFields::newObject(1);
    // An empty list is written as JSON null.
    JsonFields::append(json, "userprofile_categories",
                       userprofileCategories ? Json(*userprofileCategories) : Json());
    return json;
}

std::size_t OSetting::categoryCount() const {
    return userprofileCategories ? userprofileCategories->size() : 0;
}

std::string OSetting::categoryName(std::size_t index) const {
    // The count is 0 without a list, so this check also guards the dereference below.
    if (index >= categoryCount()) {
        throw ModelError("\"userprofile_categories[" + std::to_string(index) + "]\": no such name");
    }
    const Json& name = (*userprofileCategories)[index];
    if (!name.is_string()) {
        JsonFields::failKind("userprofile_categories[" + std::to_string(index) + "]", "text", name);
    }
    return name.get<std::string>();
}

} // namespace Model
