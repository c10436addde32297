#pragma once

#include <cstdint>

namespace vorn {

// An instant with a UTC flag (code 18 in box files); microsecond resolution in memory,
// whole milliseconds in the file.
struct DateTime {
    std::int64_t microsecondsSinceEpoch = 0;
    bool isUtc = false;

    static DateTime fromMilliseconds(std::int64_t ms, bool utc) { return {ms * 1000, utc}; }
    std::int64_t millisecondsSinceEpoch() const { return microsecondsSinceEpoch / 1000; }
    bool operator==(const DateTime&) const = default;
};

// A date-time read back from code 16: always local time.
struct DateTimeWithoutTZ {
    std::int64_t microsecondsSinceEpoch = 0;

    static DateTimeWithoutTZ fromMilliseconds(std::int64_t ms) { return {ms * 1000}; }
    std::int64_t millisecondsSinceEpoch() const { return microsecondsSinceEpoch / 1000; }
    bool operator==(const DateTimeWithoutTZ&) const = default;
};

// The range of a date-time: 100,000,000 days either side of the epoch.
inline constexpr std::int64_t kMaxDateTimeMilliseconds = 8640000000000000LL;

} // namespace vorn
