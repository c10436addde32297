/*
 * Stores code-18 date-times as whole milliseconds followed by a UTC flag byte, range-checked on
 * read and on write; local date-times are also accepted when writing.
 */
#include "store/DateTimeWithTimezoneAdapter.h"

#include <stdexcept>

namespace vorn {

Value DateTimeWithTimezoneAdapter::readValue(BinaryReader& reader) const {
    const std::int64_t ms = reader.readInt();
    // Any nonzero flag byte reads as UTC.
    const bool utc = reader.readByte() != 0;
    if (!isDateTimeInRange(ms))
        throw std::range_error("Stored date-time is out of range: " + std::to_string(ms));
    return Value(DateTime::fromMilliseconds(ms, utc));
}

void DateTimeWithTimezoneAdapter::writeValue(BinaryWriter& writer, const Value& value) const {
    if (const auto* local = value.getIf<DateTimeWithoutTZ>()) {
        writer.writeInt(checkedMilliseconds(local->millisecondsSinceEpoch()));
        // A local value is stored with the flag off, so it reads back as a DateTime whose isUtc is
        // false.
        writer.writeBool(false);
        return;
    }
    const auto& dt = value.as<DateTime>();
    writer.writeInt(checkedMilliseconds(dt.millisecondsSinceEpoch()));
    writer.writeBool(dt.isUtc);
}

} // namespace vorn
