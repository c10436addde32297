#include "ReportFilters.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <locale>
#include <numeric>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace Model::ReportFilters {

namespace {
constexpr const char* downloadEvent = "tdl_download";

bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string_view withoutBlanks(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// A row's user count: its decimal text; once when it does not read, none when it is negative.
double usersOf(const std::optional<std::string>& text) {
    if (!text)
        return 1;
    const std::string_view number = withoutBlanks(*text);
    const char* begin = number.data();
    const char* end = begin + number.size();
    // Whatever the process's locale, a point is the decimal point.
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (begin == end || error != std::errc() || stop != end || !std::isfinite(value))
        return 1;
    return std::max(0.0, value);
}

// A user id that names one user: not missing, blank or the reports' "(not set)"; without the
// blanks around it.
std::optional<std::string> usableUserId(const std::optional<std::string>& id) {
    if (!id)
        return std::nullopt;
    const std::string_view trimmed = withoutBlanks(*id);
    if (trimmed.empty() || trimmed == "(not set)")
        return std::nullopt;
    return std::string(trimmed);
}

// A count as the reports write it: whole numbers without a fraction.
std::string countText(double count) {
    if (count == std::floor(count) && count < 1e15)
        return std::to_string(static_cast<long long>(count));
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << count;
    return out.str();
}
} // namespace

std::vector<Rows> downloadsPerBook(const std::optional<std::vector<Rows>>& rows) {
    std::vector<Rows> kept;
    if (!rows)
        return kept;
    // A row is one reader on one date: a book's readers are its distinct user ids, and a row
    // without an id adds the users it counts; its downloads are all its rows' users added up.
    struct Tally {
        std::unordered_set<std::string> ids;
        double unnamed = 0;
        double downloads = 0;
        double readers() const { return double(ids.size()) + unnamed; }
    };
    std::vector<Tally> tallies;
    std::unordered_map<std::string, std::size_t> position;
    for (const Rows& row : *rows) {
        if (row.dimension(1) != std::optional<std::string>(downloadEvent))
            continue;
        const std::string key = row.dimension(3).value_or("") + "|" + row.dimension(2).value_or("");
        const auto [at, added] = position.emplace(key, kept.size());
        if (added) {
            kept.push_back(row);
            tallies.emplace_back();
        }
        Tally& tally = tallies[at->second];
        const double users = usersOf(row.metric(0));
        tally.downloads += users;
        if (const std::optional<std::string> id = usableUserId(row.dimension(4))) {
            if (users > 0)
                tally.ids.insert(*id);
        } else {
            tally.unnamed += users;
        }
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        Rows& row = kept[i];
        if (!row.metricValues)
            row.metricValues.emplace();
        if (row.metricValues->empty())
            row.metricValues->emplace_back();
        row.metricValues->front().value = countText(tallies[i].readers());
    }
    std::vector<std::size_t> order(kept.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&tallies](std::size_t a, std::size_t b) {
        const Tally& first = tallies[a];
        const Tally& second = tallies[b];
        if (first.readers() != second.readers())
            return first.readers() > second.readers();
        return first.downloads > second.downloads;
    });
    std::vector<Rows> ranked;
    ranked.reserve(kept.size());
    for (std::size_t i : order)
        ranked.push_back(std::move(kept[i]));
    return ranked;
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
