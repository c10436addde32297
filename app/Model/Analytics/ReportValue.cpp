/*
 * Reads and writes a report value object that holds a single optional "value" text.
 */
#include "ReportValue.h"

namespace Model {

ReportValue ReportValue::fromJson(const Json& json) {
    return ReportValue{JsonFields::text(JsonFields::requireObject(json), "value")};
}

Json ReportValue::toJson() const {
    Json out = JsonFields::newObject(1);
    // An absent value leaves the key out.
    if (value)
        JsonFields::append(out, "value", *value);
    return out;
}

} // namespace Model
