/*
 * Decodes frames from an in-memory image one after another into the keystore, stopping at the
 * first frame that fails to read.
 */
#include "store/FrameHelper.h"

#include "store/BinaryReaderImpl.h"
#include "store/Keystore.h"

namespace vorn {

std::int64_t FrameHelper::framesFromBytes(const std::uint8_t* bytes, std::size_t length, Keystore& keystore,
                                          const TypeRegistry& registry) {
    BinaryReaderImpl reader(bytes, length, registry);
    while (reader.availableBytes() != 0) {
        // The offset is taken before reading, so a damaged frame's start can be returned.
        const auto start = static_cast<std::int64_t>(reader.usedBytes());
        auto frame = reader.readFrame(start);
        if (!frame)
            return start;
        keystore.insert(keystore.makeFrame(std::move(*frame)), false);
    }
    return -1;
}

} // namespace vorn
