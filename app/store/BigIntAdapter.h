#pragma once

#include "store/TypeAdapter.h"

namespace vorn {

// Big integers (type code 17): a length byte, then the decimal text.
class BigIntAdapter : public TypeAdapterBase {
public:
    int typeId() const override { return 17; }
    Value readValue(BinaryReader& reader) const override;
    void writeValue(BinaryWriter& writer, const Value& value) const override;
    std::type_index valueType() const override { return typeid(BigInt); }
    bool accepts(const Value& value) const override { return value.is<BigInt>(); }
    std::string valueTypeName() const override { return "BigInt"; }
};

} // namespace vorn
