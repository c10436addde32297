#include "store/FrameIoHelper.h"

#include "store/BufferedFileReader.h"
#include "store/Keystore.h"

#include <algorithm>

namespace vorn {

namespace {
// Large enough that reading costs few calls, small enough to stay in the processor's cache.
constexpr std::size_t kLoadBufferSize = 256 * 1024;
} // namespace

std::int64_t FrameIoHelper::framesFromFile(File& file, std::uint64_t length, Keystore& keystore,
                                           const TypeRegistry& registry,
                                           const BinaryReaderImpl::Origin* origin) {
    BufferedFileReader input(file, kLoadBufferSize);
    std::uint64_t start = 0;
    // After a large frame was passed over, the next frame is likely large too: read its head only.
    std::size_t readAtMost = kLoadBufferSize;
    while (start < length) {
        const std::uint64_t left = length - start;
        if (left < 4 || (input.remainingInBuffer() < 4 && input.loadBytes(4, readAtMost) < 4))
            return static_cast<std::int64_t>(start);
        const std::uint8_t* p = input.peek();
        const std::uint32_t frameLength =
            static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
            (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
        // A length past the end is damage: checked before the buffer grows to hold it.
        if (frameLength < 8 || frameLength > left)
            return static_cast<std::int64_t>(start);
        if (origin && frameLength >= kLazyFrameBytes) {
            bool read = false;
            for (const std::size_t want : {kHeadBytes, kLongHeadBytes}) {
                const std::size_t head = std::min<std::size_t>(frameLength - 4, want);
                if (input.remainingInBuffer() < head && input.loadBytes(head, head) < head)
                    break;
                BinaryReaderImpl reader(
                    input.peek(), std::min(input.remainingInBuffer(), std::size_t(frameLength)), registry);
                reader.setOrigin(origin);
                if (auto frame = reader.readFrameHead(static_cast<std::int64_t>(start), frameLength)) {
                    keystore.insert(std::make_shared<Frame>(std::move(*frame)), false);
                    read = true;
                    break;
                }
            }
            if (read) {
                input.skipAhead(frameLength);
                start += frameLength;
                readAtMost = kHeadBytes;
                continue;
            }
        }
        readAtMost = kLoadBufferSize;
        if (input.remainingInBuffer() < frameLength && input.loadBytes(frameLength) < frameLength)
            return static_cast<std::int64_t>(start);
        BinaryReaderImpl reader(input.peek(), frameLength, registry);
        reader.setOrigin(origin);
        auto frame = reader.readFrame(static_cast<std::int64_t>(start));
        if (!frame)
            return static_cast<std::int64_t>(start);
        keystore.insert(std::make_shared<Frame>(std::move(*frame)), false);
        input.skip(frameLength);
        start += frameLength;
    }
    return -1;
}

} // namespace vorn
