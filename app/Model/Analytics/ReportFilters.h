#pragma once

#include "Rows.h"

#include <optional>
#include <vector>

namespace Model {

// What the statistics keep of the rows that the reports answer.
namespace ReportFilters {

// The download rows ("tdl_download" as the second dimension value), one per book, the most read
// first: the key is the title (fourth value) and the author (third value) joined by "|"; the first
// row of a key stands for the book, its first metric value (the users) replaced by the book's
// readers. A row is one reader on one date, so the readers are the distinct user ids (fifth value)
// of the key's rows, and a row without a usable id adds the users it counts. Books with as many
// readers stand by their downloads (the users of all their rows added up), then in the answer's
// order. A row without a readable count counts once, a negative one as none; a missing list
// counts as empty.
std::vector<Rows> downloadsPerBook(const std::optional<std::vector<Rows>>& rows);

// The rows with at least two dimension values whose second one (the search term) holds more than
// white space; kept rows keep their values unchanged. A missing list stays missing.
std::optional<std::vector<Rows>> withSearchTerm(const std::optional<std::vector<Rows>>& rows);

} // namespace ReportFilters
} // namespace Model
