#pragma once

#include "Rows.h"

namespace Model {

// The totals row of a report asked for with the aggregation "TOTAL": the same two lists as a row,
// its metric values the totals over the whole date range.
struct Totals : Rows {
    static Totals fromJson(const Json& json) { return Totals{Rows::fromJson(json)}; }
};

} // namespace Model
