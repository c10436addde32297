#include "store/BigIntAdapter.h"

#include "store/VornError.h"

namespace vorn {

Value BigIntAdapter::readValue(BinaryReader& reader) const {
    const std::uint8_t length = reader.readByte();
    return Value(BigInt::parse(reader.readString(length)));
}

void BigIntAdapter::writeValue(BinaryWriter& writer, const Value& value) const {
    const std::string& text = value.as<BigInt>().toString();
    // The length byte cannot describe more; refuse rather than store a cut number.
    if (text.size() > 255)
        throw VornError("Big integers of more than 255 characters cannot be stored.");
    writer.writeByte(static_cast<int>(text.size()));
    writer.writeString(text, false);
}

} // namespace vorn
