#pragma once

#include "ReportRecord.h"

namespace Model {

// The group's most downloaded books: after reading, only the first download row of each title and author is
// kept, and no totals.
struct PopularBookModel : RowsAndTotalsRecord<PopularBookModel> {};

} // namespace Model
