#pragma once

#include "ReportRecord.h"

namespace Model {

// The group's most downloaded books: after reading, one download row per title and author (with its
// readers, the distinct users of all its rows), the most read first, and no totals.
struct PopularBookModel : RowsAndTotalsRecord<PopularBookModel> {};

} // namespace Model
