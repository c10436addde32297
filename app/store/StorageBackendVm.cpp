#include "store/StorageBackendVm.h"

#include "store/BinaryWriterImpl.h"
#include "store/BufferedFileReader.h"
#include "store/BufferedFileWriter.h"
#include "store/ByteLocations.h"
#include "store/FrameIoHelper.h"
#include "store/Keystore.h"
#include "store/VornError.h"

#include <algorithm>
#include <exception>

namespace vorn {

namespace {
// How many damaged copies of one box are kept side by side before the oldest is replaced.
constexpr int kMaxDamagedCopies = 100;
// The largest write buffer kept from one write for the next.
constexpr std::size_t kMaxKeptWriteBuffer = 1024 * 1024;
} // namespace

StorageBackendVm::StorageBackendVm(std::shared_ptr<FileSystem> fs, std::string directory,
                                   std::string dataPath, std::string lockPath, DebugLog log)
    : m_fs(std::move(fs)), m_directory(std::move(directory)), m_dataPath(std::move(dataPath)),
      m_lockPath(std::move(lockPath)), m_log(std::move(log)) {}

StorageBackendVm::~StorageBackendVm() = default;

std::string StorageBackendVm::compactionPath() const {
    return m_dataPath.substr(0, m_dataPath.size() - 5) + ".vornc";
}

void StorageBackendVm::open() {
    m_readRaf = m_fs->open(m_dataPath, FileSystem::OpenMode::Read);
    m_writeRaf = m_fs->open(m_dataPath, FileSystem::OpenMode::Write);
    m_writeOffset = m_writeRaf->length();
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
    m_registry = &registry;
    if (!m_lockHeld)
        throw VornError("The box file is not locked: " + m_dataPath);

    const std::uint64_t length = m_readRaf->length();
    // Large stored values stay in the file: listing a box of documents reads their other fields only.
    const BinaryReaderImpl::Origin origin{m_fs, m_dataPath};
    const std::int64_t badFrame =
        FrameIoHelper::framesFromFile(*m_readRaf, length, keystore, registry, &origin);
    if (badFrame == -1)
        return;

    m_log("Recovering corrupted box.");
    // Keep every byte of the damaged file before cutting it.
    keepDamagedCopy(length);
    m_writeRaf->truncate(static_cast<std::uint64_t>(badFrame));
    m_writeRaf->sync();
    m_writeOffset = static_cast<std::uint64_t>(badFrame);
}

std::string StorageBackendVm::damagedCopyPath(int n) const {
    return n == 1 ? m_dataPath + ".damaged" : m_dataPath + ".damaged." + std::to_string(n);
}

void StorageBackendVm::keepDamagedCopy(std::uint64_t length) {
    std::string copyPath = damagedCopyPath(1);
    for (int n = 2; m_fs->exists(copyPath) && n <= kMaxDamagedCopies; ++n)
        copyPath = damagedCopyPath(n);
    if (m_fs->exists(copyPath))
        copyPath = damagedCopyPath(1);
    bool opened = false;
    try {
        auto copy = m_fs->open(copyPath, FileSystem::OpenMode::WriteTruncate);
        opened = true;
        BufferedFileReader reader(*m_readRaf);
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
    m_log("Kept a copy of the damaged box file: " + copyPath);
}

void StorageBackendVm::requireOpen() const {
    if (!m_readRaf || !m_writeRaf)
        throw VornError("The box file is not open: " + m_dataPath);
}

void StorageBackendVm::writeFrames(const std::vector<FramePtr>& frames) {
    requireOpen();
    BinaryWriterImpl writer(*m_registry, std::move(m_spareWriteBuffer));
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
    std::vector<std::uint32_t> lengths;
    lengths.reserve(frames.size());
    for (const auto& frame : frames) {
        const std::uint32_t length = writer.writeFrame(*frame);
        frame->length = length;
        lengths.push_back(length);
    }
    const std::uint64_t start = m_writeOffset;
    try {
        std::uint64_t at = start;
        for (const auto& piece : writer.pieces()) {
            m_writeRaf->writeAt(at, piece.data, piece.size);
            at += piece.size;
        }
        m_writeRaf->sync();
    } catch (...) {
        // Leave no partial frames behind, where the next write would have to follow them.
        try {
            m_writeRaf->truncate(start);
        } catch (...) {
        }
        throw;
    }
    std::uint64_t offset = start;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i]->offset = static_cast<std::int64_t>(offset);
        offset += lengths[i];
    }
    m_writeOffset = offset;
}

void StorageBackendVm::compact(const std::vector<FramePtr>& liveFrames) {
    if (m_compactionScheduled)
        return;
    requireOpen();
    m_compactionScheduled = true;
    // Cleared however the compaction ends, so that a failure does not turn compaction off.
    struct Unschedule {
        bool& scheduled;
        ~Unschedule() { scheduled = false; }
    } unschedule{m_compactionScheduled};

    std::vector<FramePtr> frames = liveFrames;
    std::stable_sort(frames.begin(), frames.end(),
                     [](const FramePtr& a, const FramePtr& b) { return a->offset < b->offset; });

    const std::string compactPath = compactionPath();
    {
        BufferedFileReader reader(*m_readRaf);
        auto compactFile = m_fs->open(compactPath, FileSystem::OpenMode::WriteTruncate);
        try {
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
                writer.write(reader.peek(), length);
                reader.skip(length);
            }
            writer.flush();
            // The new file must be on disk before it can replace the old one.
            compactFile->sync();
        } catch (...) {
            try {
                compactFile->close();
            } catch (...) {
            }
            throw;
        }
        compactFile->close();
    }

    closeDataHandles();
    try {
        m_fs->rename(compactPath, m_dataPath);
    } catch (...) {
        // The data file is unchanged: go on with it.
        try {
            m_fs->remove(compactPath);
        } catch (...) {
        }
        open();
        throw;
    }
    // The file on disk now holds the copied frames back to back; values left in the file move along.
    std::int64_t offset = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> moves;
    moves.reserve(frames.size());
    for (const auto& frame : frames) {
        if (frame->offset == -1)
            continue;
        moves.emplace_back(frame->offset, offset);
        frame->offset = offset;
        offset += frame->length.value_or(0);
    }
    ByteLocations::relocate(m_dataPath, moves);
    std::exception_ptr syncError;
    try {
        m_fs->syncDirectory(m_directory);
    } catch (...) {
        syncError = std::current_exception();
    }
    open();
    if (syncError)
        std::rethrow_exception(syncError);
}

void StorageBackendVm::clear() {
    requireOpen();
    ByteLocations::forget(m_dataPath);
    m_writeRaf->truncate(0);
    m_writeRaf->sync();
    m_writeOffset = 0;
    removeDamagedCopies();
}

void StorageBackendVm::removeDamagedCopies() {
    // The copies kept from damaged files hold records of this box: a clear (a sign-out) must not
    // leave them behind for whoever uses the folder next.
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string copyPath = damagedCopyPath(n);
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
    for (auto* handle : {&m_readRaf, &m_writeRaf}) {
        if (!*handle)
            continue;
        try {
            (*handle)->close();
        } catch (...) {
            if (!error)
                error = std::current_exception();
        }
        handle->reset();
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
