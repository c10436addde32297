#include "ReportFilters.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_set>

namespace Model::ReportFilters {

namespace {
constexpr const char* downloadEvent = "tdl_download";

bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
} // namespace

std::vector<Rows> firstDownloadPerBook(const std::optional<std::vector<Rows>>& rows) {
    std::vector<Rows> kept;
    if (!rows)
        return kept;
    std::unordered_set<std::string> seen;
    for (const Rows& row : *rows) {
        if (row.dimension(1) != std::optional<std::string>(downloadEvent))
            continue;
        const std::string key = row.dimension(3).value_or("") + "|" + row.dimension(2).value_or("");
        if (seen.insert(key).second)
            kept.push_back(row);
    }
    return kept;
}

std::optional<std::vector<Rows>> withSearchTerm(const std::optional<std::vector<Rows>>& rows) {
    if (!rows)
        return std::nullopt;
    std::vector<Rows> kept;
    for (const Rows& row : *rows) {
        if (!row.dimensionValues || row.dimensionValues->size() < 2)
            continue;
        const std::optional<std::string> term = row.dimension(1);
        if (term && !isBlank(*term))
            kept.push_back(row);
    }
    return kept;
}

} // namespace Model::ReportFilters
