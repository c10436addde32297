#pragma once

#include "store/BinaryReaderImpl.h"
#include "store/FrameHelper.h"

#include <cstddef>
#include <cstdint>

namespace vorn {

class File;

// Loads the frames of a box file into a keystore, from the file itself.
class FrameIoHelper : public FrameHelper {
public:
    // Answers as framesFromBytes does. Reads the first length bytes of the file front to back through one
    // reused buffer, so that opening a box touches little fresh memory beyond what its records need. With the
    // file's origin, large stored byte values stay in the file: of a frame of kLazyFrameBytes or more only
    // the head is read (its CRC is checked when its bytes are read), unless the head does not decode, in
    // which case the whole frame is read and checked as any other.
    static constexpr std::uint32_t kLazyFrameBytes = 1024 * 1024;
    // The head of a large frame is read in two tries: most heads are short.
    static constexpr std::size_t kHeadBytes = 4 * 1024;
    static constexpr std::size_t kLongHeadBytes = 64 * 1024;
    static std::int64_t framesFromFile(File& file, std::uint64_t length, Keystore& keystore,
                                       const TypeRegistry& registry,
                                       const BinaryReaderImpl::Origin* origin = nullptr);
};

} // namespace vorn
