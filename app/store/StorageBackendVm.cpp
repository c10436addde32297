#include "store/StorageBackendVm.h"

#include "store/BinaryWriterImpl.h"
#include "store/BufferedFileReader.h"
#include "store/BufferedFileWriter.h"
#include "store/ByteLocations.h"
#include "store/Crc32.h"
#include "store/DeferredCrcs.h"
#include "store/FrameIoHelper.h"
#include "store/Keystore.h"
#include "store/VornError.h"

#include <algorithm>
#include <exception>
#include <map>

namespace vorn {

namespace {
// How many damaged copies of one box earlier versions kept side by side.
constexpr int kLegacyDamagedCopies = 100;
// The largest write buffer kept from one write for the next.
constexpr std::size_t kMaxKeptWriteBuffer = 1024 * 1024;
} // namespace

StorageBackendVm::StorageBackendVm(std::shared_ptr<FileSystem> fs, std::string directory,
                                   std::string dataPath, std::string lockPath, DebugLog log)
    : m_fs(std::move(fs)), m_directory(std::move(directory)), m_dataPath(std::move(dataPath)),
      m_lockPath(std::move(lockPath)), m_log(std::move(log)) {}

StorageBackendVm::~StorageBackendVm() = default;

void StorageBackendVm::setLaterReads(std::shared_ptr<TaskQueue> queue,
                                     std::shared_ptr<Completions> completions) {
    m_readQueue = std::move(queue);
    m_readCompletions = std::move(completions);
}

std::string StorageBackendVm::compactionPath() const {
    return m_dataPath.substr(0, m_dataPath.size() - 5) + ".vornc";
}

void StorageBackendVm::open() {
    m_dataRaf = m_fs->open(m_dataPath, FileSystem::OpenMode::ReadWrite);
    m_writeOffset = m_dataRaf->length();
}

void StorageBackendVm::lock() {
    // A holder unlinks its lock file while still holding the lock; whoever opened that file just
    // before then locks an unlinked file, so the lock only counts if the path still names it.
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto lock = m_fs->open(m_lockPath, FileSystem::OpenMode::Create);
        lock->lockExclusive();
        if (m_fs->isSameFile(*lock, m_lockPath)) {
            lock->truncate(0);
            m_lockRaf = std::move(lock);
            m_lockHeld = true;
            return;
        }
        lock->close();
    }
    throw VornError("Could not lock box file: " + m_lockPath);
}

void StorageBackendVm::initialize(const TypeRegistry& registry, Keystore& keystore) {
    if (!m_lockHeld)
        throw VornError("The box file is not locked: " + m_dataPath);

    const std::uint64_t length = m_dataRaf->length();
    // What the check file says of the data file holds only while the file is as it was then; after
    // damage was found in it, every frame is checked again.
    CheckFile::Contents checked;
    checked.found = true;
    if (!ByteLocations::takeDamageReport(m_dataPath)) {
        std::optional<FileStamp> stamp;
        try {
            stamp = m_dataRaf->stamp();
        } catch (const std::exception&) {
            // Without a stamp nothing is taken as unchanged.
        }
        if (stamp)
            checked = CheckFile::read(*m_fs, CheckFile::pathFor(m_dataPath), *stamp, length);
    }
    m_checkFileFound = checked.found;
    // Large stored values stay in the file: listing a box of documents reads their other fields only.
    const BinaryReaderImpl::Origin origin{m_fs, m_dataPath, m_readQueue, m_readCompletions};
    std::vector<CheckFile::Head> heads;
    const std::int64_t badFrame = FrameIoHelper::framesFromFile(
        *m_dataRaf, length, keystore, registry, &origin, checked.heads ? &*checked.heads : nullptr, &heads);
    m_heads = std::move(heads);
    if (badFrame != -1) {
        m_log("Recovering corrupted box.");
        // Keep every byte of the damaged file before cutting it.
        keepDamagedCopy(length);
        m_dataRaf->truncate(static_cast<std::uint64_t>(badFrame));
        m_dataRaf->sync();
        m_writeOffset = static_cast<std::uint64_t>(badFrame);
    }
    if (badFrame != -1 || !checked.heads || *checked.heads != m_heads)
        refreshCheckFile();
}

void StorageBackendVm::refreshCheckFile() {
    const std::string path = CheckFile::pathFor(m_dataPath);
    try {
        std::optional<FileStamp> stamp;
        if (!m_heads.empty() && !ByteLocations::damageReported(m_dataPath))
            stamp = m_dataRaf->stamp();
        if (stamp) {
            m_checkFileFound = true;
            CheckFile::write(*m_fs, path, *stamp, m_writeOffset, m_heads);
        } else if (m_checkFileFound) {
            m_checkFileFound = false;
            if (m_fs->exists(path))
                m_fs->remove(path);
        }
    } catch (const std::exception& error) {
        m_log("Could not update the check file of the box: " + path + ": " + error.what());
    }
}

std::string StorageBackendVm::damagedCopyPath(int n) const {
    return n == 1 ? m_dataPath + ".damaged" : m_dataPath + ".damaged." + std::to_string(n);
}

void StorageBackendVm::keepDamagedCopy(std::uint64_t length) {
    // One copy per box, of the latest damage: each is as large as the box. It is written beside
    // the copy it replaces, so that a failure keeps the one before.
    const std::string finalPath = damagedCopyPath();
    const std::string copyPath = finalPath + ".new";
    bool opened = false;
    try {
        auto copy = m_fs->open(copyPath, FileSystem::OpenMode::WriteTruncate);
        opened = true;
        BufferedFileReader reader(*m_dataRaf);
        std::uint64_t copied = 0;
        while (copied < length) {
            const std::size_t available = reader.loadBytes(1);
            if (available == 0)
                break;
            const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(available, length - copied));
            copy->writeAt(copied, reader.peek(), count);
            reader.skip(count);
            copied += count;
        }
        copy->sync();
        copy->close();
        m_fs->rename(copyPath, finalPath);
        m_fs->syncDirectory(m_directory);
    } catch (const std::exception& error) {
        // A full or read-only folder must not keep the records before the damage from opening:
        // the box is cut without a copy, and no partial copy is left taking the room.
        try {
            if (opened)
                m_fs->remove(copyPath);
        } catch (...) {
        }
        m_log(std::string("Could not keep a copy of the damaged box file: ") + error.what());
        return;
    }
    removeDamagedCopies(false);
    m_log("Kept a copy of the damaged box file: " + finalPath);
}

void StorageBackendVm::requireOpen() const {
    if (!m_dataRaf)
        throw VornError("The box file is not open: " + m_dataPath);
}

void StorageBackendVm::writeFrames(const std::vector<FramePtr>& frames, const TypeRegistry& registry) {
    requireOpen();
    BinaryWriterImpl writer(registry, std::move(m_spareWriteBuffer));
    // Whatever happens, a buffer of moderate size is kept for the next write: fresh memory costs
    // a page fault per page on first touch, more than building the frames themselves.
    struct KeepBuffer {
        BinaryWriterImpl& writer;
        BinaryWriterImpl::Buffer& spare;
        ~KeepBuffer() {
            if (writer.capacity() <= kMaxKeptWriteBuffer)
                spare = writer.releaseBuffer();
        }
    } keepBuffer{writer, m_spareWriteBuffer};
    // A document's CRC is computed while the bytes before it go to the file.
    writer.deferCrcs();
    std::vector<std::uint32_t> lengths;
    lengths.reserve(frames.size());
    std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> newHeads; // frame index, head
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::uint32_t length = writer.writeFrame(*frames[i]);
        frames[i]->length = length;
        lengths.push_back(length);
        if (const auto head = writer.lastFrameHead(); head && length >= FrameIoHelper::kLazyFrameBytes)
            newHeads.emplace_back(i, std::vector<std::uint8_t>(head->data, head->data + head->size));
    }
    const std::uint64_t start = m_writeOffset;
    try {
        DeferredCrcs crcs(writer);
        const auto& deferred = writer.deferredCrcs();
        std::size_t ready = 0;
        std::uint64_t at = start;
        for (const auto& piece : writer.pieces()) {
            if (piece.bufferAt != BinaryWriterImpl::kReferenced) {
                while (ready < deferred.size() && deferred[ready].crcAt < piece.bufferAt + piece.size)
                    ++ready;
                crcs.waitFor(ready);
            }
            m_dataRaf->writeAt(at, piece.data, piece.size);
            at += piece.size;
        }
        m_dataRaf->sync();
    } catch (...) {
        // Leave no partial frames behind, where the next write would have to follow them.
        try {
            m_dataRaf->truncate(start);
        } catch (...) {
        }
        throw;
    }
    std::uint64_t offset = start;
    std::vector<std::uint64_t> offsets;
    offsets.reserve(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i]->offset = static_cast<std::int64_t>(offset);
        offsets.push_back(offset);
        offset += lengths[i];
    }
    m_writeOffset = offset;
    for (auto& [index, bytes] : newHeads)
        m_heads.push_back(
            CheckFile::Head{static_cast<std::int64_t>(offsets[index]), lengths[index], std::move(bytes)});
    if (!m_heads.empty() || m_checkFileFound)
        refreshCheckFile();
}

void StorageBackendVm::compact(const std::vector<FramePtr>& liveFrames) {
    requireOpen();

    std::vector<FramePtr> frames = liveFrames;
    std::stable_sort(frames.begin(), frames.end(),
                     [](const FramePtr& a, const FramePtr& b) { return a->offset < b->offset; });

    const std::string compactPath = compactionPath();
    std::unique_ptr<File> compactFile;
    try {
        BufferedFileReader reader(*m_dataRaf);
        compactFile = m_fs->open(compactPath, FileSystem::OpenMode::WriteTruncate);
        BufferedFileWriter writer(*compactFile);
        for (const auto& frame : frames) {
            if (frame->offset == -1)
                continue;
            const std::uint64_t target = static_cast<std::uint64_t>(frame->offset);
            if (target != reader.offset()) {
                if (target < reader.offset())
                    throw VornError("Could not compact box: Unexpected EOF.");
                const auto skip = static_cast<std::size_t>(target - reader.offset());
                if (reader.remainingInBuffer() < skip && reader.loadBytes(skip) < skip)
                    throw VornError("Could not compact box: Unexpected EOF.");
                reader.skip(skip);
            }
            const std::size_t length = frame->length.value_or(0);
            if (reader.remainingInBuffer() < length && reader.loadBytes(length) < length)
                throw VornError("Could not compact box: Unexpected EOF.");
            // A damaged frame is not carried into the new file, where it would end the good
            // records early: the compaction stops, and the next opening cuts the file there.
            if (length < 8 || Crc32::compute(reader.peek(), 0, length - 4) !=
                                  Crc32::storedU32(reader.peek() + length - 4)) {
                ByteLocations::reportDamage(m_dataPath);
                refreshCheckFile();
                throw VornError("Could not compact box: a frame is damaged.");
            }
            writer.write(reader.peek(), length);
            reader.skip(length);
        }
        writer.flush();
        // The new file must be on disk before it can replace the old one.
        compactFile->sync();
        compactFile->close();
        compactFile.reset();
    } catch (...) {
        if (compactFile) {
            try {
                compactFile->close();
            } catch (...) {
            }
        }
        // A partial copy would keep the room it took (a full disk stays full) until the next opening.
        discardCompactionFile();
        throw;
    }

    // The new file holds the copied frames back to back; values left in the file move along.
    std::vector<std::pair<std::int64_t, std::int64_t>> moves;
    moves.reserve(frames.size());
    std::int64_t offset = 0;
    for (const auto& frame : frames) {
        if (frame->offset == -1)
            continue;
        moves.emplace_back(frame->offset, offset);
        offset += frame->length.value_or(0);
    }
    closeDataHandles();
    {
        // A reader of stored bytes sees the old file with the old places or the new file with the
        // new ones, never the new file with the old places.
        const auto replacing = ByteLocations::replacingFile(m_dataPath);
        try {
            m_fs->rename(compactPath, m_dataPath);
        } catch (...) {
            // The data file is unchanged: go on with it.
            discardCompactionFile();
            open();
            throw;
        }
        ByteLocations::relocate(m_dataPath, moves);
    }
    std::size_t copied = 0;
    for (const auto& frame : frames) {
        if (frame->offset != -1)
            frame->offset = moves[copied++].second;
    }
    // The heads of the frames left behind go; the others move with their frames.
    const std::map<std::int64_t, std::int64_t> movedTo(moves.begin(), moves.end());
    std::vector<CheckFile::Head> kept;
    for (auto& head : m_heads) {
        if (const auto moved = movedTo.find(head.offset); moved != movedTo.end()) {
            head.offset = moved->second;
            kept.push_back(std::move(head));
        }
    }
    m_heads = std::move(kept);
    std::exception_ptr syncError;
    try {
        m_fs->syncDirectory(m_directory);
    } catch (...) {
        syncError = std::current_exception();
    }
    open();
    refreshCheckFile();
    if (syncError)
        std::rethrow_exception(syncError);
}

void StorageBackendVm::discardCompactionFile() {
    const std::string compactPath = compactionPath();
    try {
        if (m_fs->exists(compactPath))
            m_fs->remove(compactPath);
    } catch (const std::exception& error) {
        m_log("Could not remove the compaction file: " + compactPath + ": " + error.what());
    }
}

void StorageBackendVm::clear() {
    requireOpen();
    ByteLocations::forget(m_dataPath);
    m_dataRaf->truncate(0);
    m_dataRaf->sync();
    m_writeOffset = 0;
    // The check file holds the titles of the stored books: it goes with them.
    m_heads.clear();
    refreshCheckFile();
    // The copies kept from damaged files hold records of this box: a clear (a sign-out) must not
    // leave them behind for whoever uses the folder next.
    removeDamagedCopies(true);
}

void StorageBackendVm::removeDamagedCopies(bool latestToo) {
    std::vector<std::string> paths;
    if (latestToo)
        paths = {damagedCopyPath(), damagedCopyPath() + ".new"};
    for (int n = 2; n <= kLegacyDamagedCopies; ++n)
        paths.push_back(damagedCopyPath(n));
    for (const auto& copyPath : paths) {
        try {
            if (m_fs->exists(copyPath))
                m_fs->remove(copyPath);
        } catch (const std::exception& error) {
            m_log("Could not remove a copy of the damaged box file: " + copyPath + ": " + error.what());
        }
    }
}

void StorageBackendVm::closeDataHandles() {
    std::exception_ptr error;
    if (m_dataRaf) {
        try {
            m_dataRaf->close();
        } catch (...) {
            error = std::current_exception();
        }
        m_dataRaf.reset();
    }
    if (error)
        std::rethrow_exception(error);
}

void StorageBackendVm::close() {
    m_spareWriteBuffer = {};
    std::exception_ptr error;
    try {
        closeDataHandles();
    } catch (...) {
        error = std::current_exception();
    }
    if (m_lockRaf) {
        // Unlink while the lock is still held, so the file is never removed from under another holder.
        if (m_lockHeld) {
            try {
                m_fs->remove(m_lockPath);
            } catch (...) {
                if (!error)
                    error = std::current_exception();
            }
        }
        try {
            m_lockRaf->close();
        } catch (...) {
            if (!error)
                error = std::current_exception();
        }
        m_lockRaf.reset();
        m_lockHeld = false;
    }
    if (error)
        std::rethrow_exception(error);
}

} // namespace vorn
