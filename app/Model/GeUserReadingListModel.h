#pragma once

#include "Model/JsonFields.h"
#include "Model/OSetting.h"

#include <optional>

namespace Model {

// The part of the user's account record that holds the names of the reading lists.
struct GeUserReadingListModel {
    std::optional<OSetting> oSetting{}; // "o:setting"

    static GeUserReadingListModel fromJson(const Json& json);
    // {"o:setting": ...} when a setting is held, else an empty object.
    Json toJson() const;
};

} // namespace Model
