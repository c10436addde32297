#include "store/FrameIoHelper.h"

#include "store/BufferedFileReader.h"
#include "store/Crc32.h"
#include "store/Keystore.h"

#include <algorithm>

namespace vorn {

namespace {
// Large enough that reading costs few calls, small enough to stay in the processor's cache.
constexpr std::size_t kLoadBufferSize = 256 * 1024;
// The rest of a large frame is read through for its CRC in pieces of this size.
constexpr std::size_t kCheckChunk = 1024 * 1024;

// Whether the CRC of the frame at start holds, given its first `have` bytes (fewer than
// frameLength - 4); the rest is read from the file.
bool crcHolds(File& file, std::uint64_t start, std::uint32_t frameLength, const std::uint8_t* first,
              std::size_t have, std::vector<std::uint8_t>& chunk) {
    std::uint32_t crc = Crc32::update(0, first, have);
    std::uint64_t at = start + have;
    const std::uint64_t crcAt = start + frameLength - 4;
    while (at < crcAt) {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(crcAt - at, kCheckChunk));
        chunk.resize(std::max(chunk.size(), count));
        if (file.readAt(at, chunk.data(), count) != count)
            return false;
        crc = Crc32::update(crc, chunk.data(), count);
        at += count;
    }
    std::uint8_t stored[4];
    return file.readAt(crcAt, stored, 4) == 4 && Crc32::storedU32(stored) == crc;
}

enum class LargeFrame { Loaded, Damaged, HeadDoesNotDecode };

// A large frame from its head, its stored bytes left in the file once the whole frame has passed
// its CRC: a damaged head could otherwise file the record under another key.
LargeFrame loadLarge(File& file, BufferedFileReader& input, std::uint64_t start, std::uint32_t frameLength,
                     Keystore& keystore, const TypeRegistry& registry, const BinaryReaderImpl::Origin* origin,
                     std::vector<CheckFile::Head>* heads, std::vector<std::uint8_t>& chunk) {
    for (const std::size_t want : {FrameIoHelper::kHeadBytes, FrameIoHelper::kLongHeadBytes}) {
        const std::size_t head = std::min<std::size_t>(frameLength - 4, want);
        if (input.remainingInBuffer() < head && input.loadBytes(head, head) < head)
            return LargeFrame::Damaged; // the file ends inside the frame
        const std::size_t have = std::min<std::size_t>(input.remainingInBuffer(), frameLength - 4);
        BinaryReaderImpl reader(input.peek(), have, registry);
        reader.setOrigin(origin);
        auto frame = reader.readFrameHead(static_cast<std::int64_t>(start), frameLength);
        if (!frame)
            continue;
        if (!crcHolds(file, start, frameLength, input.peek(), have, chunk))
            return LargeFrame::Damaged;
        if (heads && reader.lazyValueStart() != 0)
            heads->push_back(CheckFile::Head{
                static_cast<std::int64_t>(start), frameLength,
                std::vector<std::uint8_t>(input.peek(), input.peek() + reader.lazyValueStart())});
        keystore.insert(keystore.makeFrame(std::move(*frame)), false);
        return LargeFrame::Loaded;
    }
    return LargeFrame::HeadDoesNotDecode;
}

// The frame that a trusted head stands for, or none when the head does not decode as it did when
// it was checked (the frame is then read from the file).
std::optional<Frame> frameOfHead(const CheckFile::Head& head, const TypeRegistry& registry,
                                 const BinaryReaderImpl::Origin* origin) {
    BinaryReaderImpl reader(head.bytes.data(), head.bytes.size(), registry);
    reader.setOrigin(origin);
    auto frame = reader.readFrameHead(head.offset, head.frameLength);
    if (!frame || reader.lazyValueStart() != head.bytes.size())
        return std::nullopt;
    return frame;
}
} // namespace

std::int64_t FrameIoHelper::framesFromFile(File& file, std::uint64_t length, Keystore& keystore,
                                           const TypeRegistry& registry,
                                           const BinaryReaderImpl::Origin* origin,
                                           const std::vector<CheckFile::Head>* trusted,
                                           std::vector<CheckFile::Head>* heads) {
    BufferedFileReader input(file, kLoadBufferSize);
    std::vector<std::uint8_t> chunk;
    std::size_t nextTrusted = 0;
    std::uint64_t start = 0;
    // After a large frame was passed over, the next frame is likely large too: read its head only.
    std::size_t readAtMost = kLoadBufferSize;
    while (start < length) {
        if (origin && trusted) {
            while (nextTrusted < trusted->size() && (*trusted)[nextTrusted].offset < std::int64_t(start))
                ++nextTrusted;
            if (nextTrusted < trusted->size() && (*trusted)[nextTrusted].offset == std::int64_t(start)) {
                const CheckFile::Head& head = (*trusted)[nextTrusted++];
                if (auto frame = frameOfHead(head, registry, origin)) {
                    keystore.insert(keystore.makeFrame(std::move(*frame)), false);
                    if (heads)
                        heads->push_back(head);
                    input.skipAhead(head.frameLength);
                    start += head.frameLength;
                    readAtMost = kHeadBytes;
                    continue;
                }
            }
        }
        const std::uint64_t left = length - start;
        if (left < 4 || (input.remainingInBuffer() < 4 && input.loadBytes(4, readAtMost) < 4))
            return static_cast<std::int64_t>(start);
        const std::uint32_t frameLength = Crc32::storedU32(input.peek());
        // A length past the end is damage: checked before the buffer grows to hold it.
        if (frameLength < 8 || frameLength > left)
            return static_cast<std::int64_t>(start);
        if (origin && frameLength >= kLazyFrameBytes) {
            const LargeFrame large =
                loadLarge(file, input, start, frameLength, keystore, registry, origin, heads, chunk);
            if (large == LargeFrame::Damaged)
                return static_cast<std::int64_t>(start);
            if (large == LargeFrame::Loaded) {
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
        keystore.insert(keystore.makeFrame(std::move(*frame)), false);
        input.skip(frameLength);
        start += frameLength;
    }
    return -1;
}

} // namespace vorn
