#pragma once

#include "store/VornError.h"

#include <cstdint>
#include <string>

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

inline bool isDateTimeInRange(std::int64_t milliseconds) {
    return milliseconds >= -kMaxDateTimeMilliseconds && milliseconds <= kMaxDateTimeMilliseconds;
}

// The milliseconds to store; a date-time the reader would refuse is refused here instead.
inline std::int64_t checkedMilliseconds(std::int64_t milliseconds) {
    if (!isDateTimeInRange(milliseconds))
        throw VornError("Date-time is out of range: " + std::to_string(milliseconds) + " ms.");
    return milliseconds;
}

} // namespace vorn
