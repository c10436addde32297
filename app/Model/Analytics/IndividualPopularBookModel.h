#pragma once

#include "ReportRecord.h"

namespace Model {

// One student's books by title and author.
struct IndividualPopularBookModel : RowsAndTotalsRecord<IndividualPopularBookModel> {};

} // namespace Model
