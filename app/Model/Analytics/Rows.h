#pragma once

#include "DimensionValues.h"
#include "MetricValues.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Model {

// One row of a report: the dimension values in the order of the request's dimensions, then the
// metric values in the order of its metrics.
struct Rows {
    std::optional<std::vector<DimensionValues>> dimensionValues;
    std::optional<std::vector<MetricValues>> metricValues;

    static Rows fromJson(const Json& json);
    Json toJson() const;

    // The text of the index-th dimension value, or nothing when the list, the index or the value
    // is missing.
    std::optional<std::string> dimension(std::size_t index) const;
    std::optional<std::string> metric(std::size_t index) const;
};

} // namespace Model
