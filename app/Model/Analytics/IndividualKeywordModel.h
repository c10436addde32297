#pragma once

#include "ReportRecord.h"

namespace Model {

// One student's search keywords; after reading, rows without a search term are dropped.
struct IndividualKeywordModel : RowsAndTotalsRecord<IndividualKeywordModel> {};

} // namespace Model
