#pragma once

#include "ReportRecord.h"

namespace Model {

// The same report as TotalUserModel, asked for by the compact logged-in list.
struct LoggedInUserModel : RowsRecord<LoggedInUserModel> {};

} // namespace Model
