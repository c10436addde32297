/*
 * Builds and checks the check file kept beside a box data file. All integers are little-endian, in
 * this order: magic, the stamp parts, the data length, a 4-byte head count, then for each head its
 * offset (8), frame length (4), head size (4) and head bytes. A CRC-32 over everything before it
 * closes the file. read caps the size, loads the whole file and parses it, and any mismatch makes
 * it not hold. write lays out the same bytes in memory and writes them in one call.
 */
#include "store/CheckFile.h"

#include "store/Crc32.h"
#include "store/FrameIoHelper.h"

#include <cstring>

namespace vorn {

namespace {
constexpr char kMagic[8] = {'V', 'O', 'R', 'N', 'C', 'H', 'K', '1'};
constexpr std::size_t kHeaderBytes = sizeof kMagic + 5 * 8 + 8 + 4;
constexpr std::size_t kHeadEntryBytes = 8 + 4 + 4;
// However large the data file, a check file past this is not read.
constexpr std::uint64_t kMaxBytes = 256ull * 1024 * 1024;

void put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Highest byte first, so {0x01, 0x02} with bytes 2 gives 0x0201.
std::uint64_t get(const std::uint8_t* p, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

std::optional<std::vector<CheckFile::Head>> parse(const std::vector<std::uint8_t>& data,
                                                  const FileStamp& stamp, std::uint64_t length) {
    if (data.size() < kHeaderBytes + 4 || std::memcmp(data.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const std::size_t body = data.size() - 4;
    // The CRC is stored in the last 4 bytes; a file cut short or altered fails here.
    if (Crc32::compute(data.data(), 0, body) != get(data.data() + body, 4))
        return std::nullopt;
    const std::uint8_t* p = data.data() + sizeof kMagic;
    FileStamp written;
    for (auto& part : written.parts) {
        part = get(p, 8);
        p += 8;
    }
    // A file written for another stamp or data length does not hold for this one.
    if (!(written == stamp) || get(p, 8) != length)
        return std::nullopt;
    const std::uint64_t count = get(p + 8, 4);
    p += 12;
    const std::uint8_t* const end = data.data() + body;
    std::vector<CheckFile::Head> heads;
    std::uint64_t next = 0; // heads are in file order and do not overlap
    for (std::uint64_t i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(end - p) < kHeadEntryBytes)
            return std::nullopt;
        CheckFile::Head head;
        const std::uint64_t offset = get(p, 8);
        head.frameLength = static_cast<std::uint32_t>(get(p + 8, 4));
        const std::uint64_t headLength = get(p + 12, 4);
        p += kHeadEntryBytes;
        // Each entry must start at or after the previous frame's end and be at least a lazy frame
        // long within the data length. Its head must be 8 bytes up to frameLength - 4, no longer
        // than the long-head limit, and lie whole inside the body; any failure rejects the whole
        // file.
        if (offset < next || head.frameLength < FrameIoHelper::kLazyFrameBytes ||
            offset + head.frameLength > length || headLength < 8 || headLength > head.frameLength - 4 ||
            headLength > FrameIoHelper::kLongHeadBytes || static_cast<std::uint64_t>(end - p) < headLength)
            return std::nullopt;
        head.offset = static_cast<std::int64_t>(offset);
        head.bytes.assign(p, p + headLength);
        p += headLength;
        next = offset + head.frameLength;
        heads.push_back(std::move(head));
    }
    // Leftover bytes after the last head also reject it.
    if (p != end)
        return std::nullopt;
    return heads;
}
} // namespace

std::string CheckFile::pathFor(const std::string& dataPath) {
    return dataPath + ".checked";
}

CheckFile::Contents CheckFile::read(FileSystem& fs, const std::string& path, const FileStamp& stamp,
                                    std::uint64_t length) {
    Contents contents;
    try {
        auto file = fs.open(path, FileSystem::OpenMode::Read);
        // Set as soon as the open succeeds, so a file that later fails still counts as found, with
        // no heads.
        contents.found = true;
        const std::uint64_t size = file->length();
        // Heads do not overlap and each frame is at least kLazyFrameBytes long, so a data file of
        // length L has at most L / kLazyFrameBytes + 1 heads. Each takes at most one entry plus
        // kLongHeadBytes, so a larger check file could not parse and is not read.
        const std::uint64_t most =
            kHeaderBytes + 4 +
            (length / FrameIoHelper::kLazyFrameBytes + 1) * (kHeadEntryBytes + FrameIoHelper::kLongHeadBytes);
        if (size > kMaxBytes || size > most)
            return contents;
        std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
        // A short read leaves heads empty.
        if (file->readAt(0, data.data(), data.size()) != data.size())
            return contents;
        file->close();
        contents.heads = parse(data, stamp, length);
    } catch (...) {
        // Missing or unreadable: the opening checks every frame.
    }
    return contents;
}

void CheckFile::write(FileSystem& fs, const std::string& path, const FileStamp& stamp, std::uint64_t length,
                      const std::vector<Head>& heads) {
    std::size_t size = kHeaderBytes + 4;
    for (const auto& head : heads)
        size += kHeadEntryBytes + head.bytes.size();
    std::vector<std::uint8_t> data;
    data.reserve(size);
    data.insert(data.end(), kMagic, kMagic + sizeof kMagic);
    for (const auto part : stamp.parts)
        put(data, part, 8);
    put(data, length, 8);
    // put writes only the low bytes, so the count and each head size are stored in 4 bytes.
    put(data, heads.size(), 4);
    for (const auto& head : heads) {
        put(data, static_cast<std::uint64_t>(head.offset), 8);
        put(data, head.frameLength, 4);
        put(data, head.bytes.size(), 4);
        data.insert(data.end(), head.bytes.begin(), head.bytes.end());
    }
    // The CRC goes last, where parse expects its 4 bytes.
    put(data, Crc32::compute(data.data(), 0, data.size()), 4);
    // Not flushed: a check file cut short by a crash does not pass its CRC and is not used.
    auto file = fs.open(path, FileSystem::OpenMode::WriteTruncate);
    file->writeAt(0, data.data(), data.size());
    file->close();
}

} // namespace vorn
