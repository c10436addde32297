/*
 * Stores code-16 date-times as one integer of whole milliseconds and reads them back as
 * DateTimeWithoutTZ, refusing out-of-range values in both directions.
 */
#include "store/DateTimeAdapter.h"

#include <stdexcept>

namespace vorn {

Value DateTimeAdapter::readValue(BinaryReader& reader) const {
    const std::int64_t ms = reader.readInt();
    if (!isDateTimeInRange(ms))
        throw std::range_error("Stored date-time is out of range: " + std::to_string(ms));
    return Value(DateTimeWithoutTZ::fromMilliseconds(ms));
}

void DateTimeAdapter::writeValue(BinaryWriter& writer, const Value& value) const {
    // Microseconds divide toward zero, so -1500 µs is stored as -1 ms.
    writer.writeInt(checkedMilliseconds(value.as<DateTimeWithoutTZ>().millisecondsSinceEpoch()));
}

} // namespace vorn
