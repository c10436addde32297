/*
 * Holds a record's byte value either in memory, shared by every copy, or as a shared Place in the
 * box file that is read on demand. load reads on the calling thread. loadAsync posts the read to
 * the place's queue and resolves a Pending on its completions, or reads at once when either is
 * missing. Both paths go through read, which reuses bytes another holder still has, keeps
 * compaction out while reading, and checks the whole frame's CRC before handing the bytes out.
 */
#include "store/StoredBytes.h"

#include "store/ByteLocations.h"
#include "store/CheckFile.h"
#include "store/Crc32.h"
#include "store/FileSystem.h"
#include "store/Pending.h"
#include "store/TaskQueue.h"
#include "store/VornError.h"

namespace vorn {

namespace {
// readAt may return fewer bytes than asked, so this loops; zero bytes means the file ended before
// the value.
void readFully(File& file, std::uint64_t offset, std::uint8_t* into, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const std::size_t n = file.readAt(offset + done, into + done, count - done);
        if (n == 0)
            throw VornError("The stored bytes are no longer in their box file.");
        done += n;
    }
}

} // namespace

StoredBytes::StoredBytes(Bytes bytes) : m_held(std::make_shared<const Bytes>(std::move(bytes))) {}

StoredBytes& StoredBytes::operator=(Bytes bytes) {
    *this = StoredBytes(std::move(bytes));
    return *this;
}

StoredBytes StoredBytes::inFile(std::shared_ptr<Place> place) {
    StoredBytes bytes;
    bytes.m_place = std::move(place);
    return bytes;
}

std::size_t StoredBytes::size() const {
    if (m_held)
        return m_held->size();
    // A placed value's size comes from its place without reading; a default-constructed value is
    // empty.
    return m_place ? m_place->valueLength : 0;
}

StoredBytes::Shared StoredBytes::load() const {
    if (m_held)
        return m_held;
    if (!m_place)
        return std::make_shared<const Bytes>();
    return read(m_place);
}

Pending<StoredBytes::Shared> StoredBytes::loadAsync() const {
    if (m_held)
        return Pending<Shared>::ready(m_held);
    if (!m_place)
        return Pending<Shared>::ready(std::make_shared<const Bytes>());
    // Bytes someone still holds are reused without posting a read.
    if (Shared shared = ByteLocations::loaded(*m_place))
        return Pending<Shared>::ready(std::move(shared));
    // Without a queue or completions the read runs here, and an exception becomes a failed Pending
    // instead of escaping.
    if (!m_place->queue || !m_place->completions) {
        try {
            return Pending<Shared>::ready(read(m_place));
        } catch (...) {
            return Pending<Shared>::failed(std::current_exception());
        }
    }
    Pending<Shared> result(m_place->completions);
    // The worker fills this shared slot; the callback then moves it into the result on the
    // completions' thread.
    auto bytes = std::make_shared<Shared>();
    m_place->queue->post([place = m_place, bytes] { *bytes = read(place); }, m_place->completions,
                         [result, bytes](std::exception_ptr error) mutable {
                             if (error)
                                 result.fail(error);
                             else
                                 result.resolve(std::move(*bytes));
                         });
    return result;
}

StoredBytes::Shared StoredBytes::read(const std::shared_ptr<Place>& shared) {
    if (Shared loaded = ByteLocations::loaded(*shared))
        return loaded;
    // Not while a compaction replaces the file and moves the places: the place and the file read
    // must belong together.
    const auto reading = ByteLocations::readingFile(shared->path);
    // The copy is taken under the reading guard, so its offsets match the file opened below.
    const Place place = ByteLocations::snapshot(*shared);
    if (!place.valid)
        throw VornError("The stored bytes are no longer in their box file.");
    const std::uint64_t valueEnd = std::uint64_t(place.valueOffset) + place.valueLength;
    // The value must follow the frame's 4-byte length and leave room for the 4-byte CRC. With
    // frameLength 100 and valueOffset 10, a valueLength of 86 ends at 96 and fits, while 87 does
    // not.
    if (place.valueOffset < 4 || valueEnd + 4 > place.frameLength)
        throw VornError("The stored bytes are no longer in their box file.");

    auto file = place.fs->open(place.path, FileSystem::OpenMode::Read);
    const auto frameStart = static_cast<std::uint64_t>(place.frameOffset);
    // The frame around the value is read as well, for the CRC over all of it.
    std::vector<std::uint8_t> head(place.valueOffset);
    readFully(*file, frameStart, head.data(), head.size());
    // The frame begins with its length, so a mismatch means the frame at this offset is not the
    // one the place describes.
    if (Crc32::storedU32(head.data()) != place.frameLength)
        throw VornError("The stored bytes are no longer in their box file.");
    auto bytes = std::make_shared<Bytes>(place.valueLength);
    readFully(*file, frameStart + place.valueOffset, bytes->data(), bytes->size());
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(place.frameLength - valueEnd));
    readFully(*file, frameStart + valueEnd, tail.data(), tail.size());
    file->close();

    // The CRC is built in three pieces over the whole frame but its last 4 bytes, the stored CRC,
    // as compaction computes it in one piece.
    std::uint32_t crc = Crc32::update(0, head.data(), head.size());
    crc = Crc32::update(crc, bytes->data(), bytes->size());
    crc = Crc32::update(crc, tail.data(), tail.size() - 4);
    if (crc != Crc32::storedU32(tail.data() + tail.size() - 4)) {
        // The box's next opening checks every frame and cuts the file at this one.
        ByteLocations::reportDamage(place.path);
        try {
            // Dropping the check file keeps the next opening from trusting its earlier checks; a
            // failure here does not hide the damage error.
            place.fs->remove(CheckFile::pathFor(place.path));
        } catch (...) {
        }
        throw VornError("The stored bytes are damaged: " + place.path);
    }
    Shared result = std::move(bytes);
    // Remembered only weakly, so later loads share these bytes while any holder keeps them.
    ByteLocations::setLoaded(*shared, result);
    return result;
}

} // namespace vorn
