#pragma once

#include "Rows.h"

#include <optional>
#include <vector>

namespace Model {

// What the statistics keep of the rows that the reports answer.
namespace ReportFilters {

// The download rows ("tdl_download" as the second dimension value), one per book: the key is the
// title (fourth value) and the author (third value) joined by "|", and the first row of a key wins.
// A missing list counts as empty.
std::vector<Rows> firstDownloadPerBook(const std::optional<std::vector<Rows>>& rows);

// The rows with at least two dimension values whose second one (the search term) holds more than
// white space; kept rows keep their values unchanged. A missing list stays missing.
std::optional<std::vector<Rows>> withSearchTerm(const std::optional<std::vector<Rows>>& rows);

} // namespace ReportFilters
} // namespace Model
