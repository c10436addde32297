#include "ReportFilters.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <locale>
#include <numeric>
#include <sstream>
#include <string>
#include <unordered_map>

namespace Model::ReportFilters {

namespace {
constexpr const char* downloadEvent = "tdl_download";

bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A row's user count: its decimal text; once when it does not read, none when it is negative.
double usersOf(const std::optional<std::string>& text) {
    if (!text)
        return 1;
    const char* begin = text->data();
    const char* end = begin + text->size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(end[-1])))
        --end;
    // Whatever the process's locale, a point is the decimal point.
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (begin == end || error != std::errc() || stop != end || !std::isfinite(value))
        return 1;
    return std::max(0.0, value);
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
    std::vector<double> users;
    std::unordered_map<std::string, std::size_t> position;
    for (const Rows& row : *rows) {
        if (row.dimension(1) != std::optional<std::string>(downloadEvent))
            continue;
        const std::string key = row.dimension(3).value_or("") + "|" + row.dimension(2).value_or("");
        const auto [at, added] = position.emplace(key, kept.size());
        if (added) {
            kept.push_back(row);
            users.push_back(0);
        }
        users[at->second] += usersOf(row.metric(0));
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        Rows& row = kept[i];
        if (!row.metricValues)
            row.metricValues.emplace();
        if (row.metricValues->empty())
            row.metricValues->emplace_back();
        row.metricValues->front().value = countText(users[i]);
    }
    std::vector<std::size_t> order(kept.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&users](std::size_t a, std::size_t b) { return users[a] > users[b]; });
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
