#pragma once

#include "ReportRecord.h"

namespace Model {

// One student's sessions by date and weekday, with the totals over the range.
struct IndividualAverageSessionDurationModel : RowsAndTotalsRecord<IndividualAverageSessionDurationModel> {};

} // namespace Model
