#pragma once

#include "store/TypeAdapter.h"

namespace vorn {

// Date-times (type code 18): whole milliseconds since the epoch, then the UTC flag.
class DateTimeWithTimezoneAdapter : public TypeAdapterBase {
public:
    int typeId() const override { return 18; }
    Value readValue(BinaryReader& reader) const override;
    void writeValue(BinaryWriter& writer, const Value& value) const override;
    std::type_index valueType() const override { return typeid(DateTime); }
    bool accepts(const Value& value) const override {
        return value.is<DateTime>() || value.is<DateTimeWithoutTZ>();
    }
    std::string valueTypeName() const override { return "DateTime"; }
};

} // namespace vorn
