#pragma once

#include "store/TypeAdapter.h"

namespace vorn {

// Date-times without zone (type code 16): whole milliseconds since the epoch, read back as local time.
class DateTimeAdapter : public TypeAdapterBase {
public:
    int typeId() const override { return 16; }
    Value readValue(BinaryReader& reader) const override;
    void writeValue(BinaryWriter& writer, const Value& value) const override;
    std::type_index valueType() const override { return typeid(DateTimeWithoutTZ); }
    bool accepts(const Value& value) const override { return value.is<DateTimeWithoutTZ>(); }
    std::string valueTypeName() const override { return "DateTimeWithoutTZ"; }
};

} // namespace vorn
