/*
 * Reads and writes only the "o:setting" part of the account record; other keys are ignored on
 * reading, and an absent setting is written as an empty object.
 */
#include "Model/GeUserReadingListModel.h"

namespace Model {

GeUserReadingListModel GeUserReadingListModel::fromJson(const Json& json) {
    JsonFields::requireObject(json);
    GeUserReadingListModel result;
    result.oSetting = JsonFields::part<OSetting>(json, "o:setting");
    return result;
}

Json GeUserReadingListModel::toJson() const {
    Json json = JsonFields::newObject(1);
    JsonFields::putPart(json, "o:setting", oSetting);
    return json;
}

} // namespace Model
