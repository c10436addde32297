#pragma once

#include "ReportValue.h"

namespace Model {

// One value of one dimension of a report row.
struct DimensionValues : ReportValue {
    static DimensionValues fromJson(const Json& json) { return DimensionValues{ReportValue::fromJson(json)}; }
};

} // namespace Model
