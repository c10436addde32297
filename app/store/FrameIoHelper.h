#pragma once

#include "store/BinaryReaderImpl.h"
#include "store/CheckFile.h"
#include "store/FrameHelper.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorn {

class File;

// Loads the frames of a box file into a keystore, from the file itself.
class FrameIoHelper : public FrameHelper {
public:
    // Answers as framesFromBytes does: no frame goes into the keystore before its CRC has held.
    // Reads the first length bytes of the file front to back through one reused buffer, so that
    // opening a box touches little fresh memory beyond what its records need. With the file's
    // origin, large stored byte values stay in the file: of a frame of kLazyFrameBytes or more
    // only the head is kept, the rest is read through once for its CRC, unless the head does not
    // decode, in which case the whole frame is read and checked as any other. The heads of the
    // check file (trusted: the file has not changed since they were checked) stand for their
    // frames without any reading. The heads of the large frames loaded go to heads.
    static constexpr std::uint32_t kLazyFrameBytes = 1024 * 1024;
    // The head of a large frame is read in two tries: most heads are short.
    static constexpr std::size_t kHeadBytes = 4 * 1024;
    static constexpr std::size_t kLongHeadBytes = 64 * 1024;
    static std::int64_t framesFromFile(File& file, std::uint64_t length, Keystore& keystore,
                                       const TypeRegistry& registry,
                                       const BinaryReaderImpl::Origin* origin = nullptr,
                                       const std::vector<CheckFile::Head>* trusted = nullptr,
                                       std::vector<CheckFile::Head>* heads = nullptr);
};

} // namespace vorn
