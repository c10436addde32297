#pragma once

#include "ReportRecord.h"

namespace Model {

// The group's sessions by date, weekday, sign-in state and user, with the totals over the range.
struct AverageSessionDurationModel : RowsAndTotalsRecord<AverageSessionDurationModel> {};

} // namespace Model
