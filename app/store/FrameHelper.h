#pragma once

#include <cstddef>
#include <cstdint>

namespace vorn {

class Keystore;
class TypeRegistry;

// Loads the frames of a box file image into a keystore.
class FrameHelper {
public:
    // Answers -1 when every byte belonged to a good frame, else the offset of the first
    // damaged frame. A frame that passes its CRC but cannot be decoded raises its error.
    static std::int64_t framesFromBytes(const std::uint8_t* bytes, std::size_t length, Keystore& keystore,
                                        const TypeRegistry& registry);
};

} // namespace vorn
