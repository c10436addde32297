#pragma once

#include "ReportValue.h"

namespace Model {

// One value of one metric of a report row; numbers arrive as their decimal text.
struct MetricValues : ReportValue {
    static MetricValues fromJson(const Json& json) { return MetricValues{ReportValue::fromJson(json)}; }
};

} // namespace Model
