#pragma once

#include "store/BinaryWriterImpl.h"
#include "store/FileSystem.h"
#include "store/StorageBackend.h"

#include <memory>
#include <string>

namespace vorn {

// The file backend of one open box: its data file (an append-only log of frames), the
// compaction file and the lock file that keeps other openers away.
class StorageBackendVm : public StorageBackend {
public:
    StorageBackendVm(std::shared_ptr<FileSystem> fs, std::string directory, std::string dataPath,
                     std::string lockPath, DebugLog log);
    ~StorageBackendVm() override;

    // Takes the box's lock (the platform's lock error when another holder has it).
    void lock();
    // Opens the read and write handles; the write offset becomes the file's length. Only with
    // the lock held, so that the length is final.
    void open();

    const std::string& path() const override { return m_dataPath; }
    const std::string& lockPath() const { return m_lockPath; }
    bool supportsCompaction() const override { return true; }
    void initialize(const TypeRegistry& registry, Keystore& keystore) override;
    void writeFrames(const std::vector<FramePtr>& frames) override;
    void compact(const std::vector<FramePtr>& frames) override;
    void clear() override;
    void close() override;

    std::uint64_t writeOffset() const { return m_writeOffset; }
    bool compactionScheduled() const { return m_compactionScheduled; }
    std::string compactionPath() const;

private:
    void requireOpen() const;
    // The n-th copy of a damaged file (1: "<box>.vorn.damaged", then ".damaged.2" and on).
    std::string damagedCopyPath(int n) const;
    void keepDamagedCopy(std::uint64_t length);
    void removeDamagedCopies();
    void closeDataHandles();

    std::shared_ptr<FileSystem> m_fs;
    std::string m_directory;
    std::string m_dataPath;
    std::string m_lockPath;
    DebugLog m_log;
    std::unique_ptr<File> m_readRaf;
    std::unique_ptr<File> m_writeRaf;
    std::unique_ptr<File> m_lockRaf;
    bool m_lockHeld = false;
    std::uint64_t m_writeOffset = 0;
    const TypeRegistry* m_registry = nullptr;
    bool m_compactionScheduled = false;
    BinaryWriterImpl::Buffer m_spareWriteBuffer;
};

} // namespace vorn
