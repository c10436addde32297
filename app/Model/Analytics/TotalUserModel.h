#pragma once

#include "ReportRecord.h"

namespace Model {

// The users of the last seven days (compact layout); nothing of it is kept.
struct TotalUserModel : RowsRecord<TotalUserModel> {};

} // namespace Model
