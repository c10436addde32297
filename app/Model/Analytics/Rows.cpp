/*
 * Reads a report row's dimension and metric lists and writes them back; dimension and metric each
 * look up one value by position through a shared helper.
 */
#include "Rows.h"

namespace Model {

namespace {
// Serves both value types because each carries an optional value text; a missing list or an index
// past its end gives nothing.
template <class Value>
std::optional<std::string> at(const std::optional<std::vector<Value>>& values, std::size_t index) {
    if (!values || index >= values->size())
        return std::nullopt;
    return (*values)[index].value;
}
} // namespace

Rows Rows::fromJson(const Json& json) {
    JsonFields::requireObject(json);
    Rows row;
    row.dimensionValues = JsonFields::list<DimensionValues>(json, "dimensionValues");
    row.metricValues = JsonFields::list<MetricValues>(json, "metricValues");
    return row;
}

Json Rows::toJson() const {
    Json out = JsonFields::newObject(2);
    JsonFields::putList(out, "dimensionValues", dimensionValues);
    JsonFields::putList(out, "metricValues", metricValues);
    return out;
}

std::optional<std::string> Rows::dimension(std::size_t index) const {
    return at(dimensionValues, index);
}

std::optional<std::string> Rows::metric(std::size_t index) const {
    return at(metricValues, index);
}

} // namespace Model
