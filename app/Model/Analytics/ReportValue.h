#pragma once

#include "Model/JsonFields.h"

#include <optional>
#include <string>

namespace Model {

// One value of a report row: {"value": text or null}. Shared by the dimension and the metric
// values, which the reports spell alike.
struct ReportValue {
    std::optional<std::string> value;

    static ReportValue fromJson(const Json& json);
    Json toJson() const;
};

} // namespace Model
