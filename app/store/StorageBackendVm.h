#pragma once

#include "store/BinaryWriterImpl.h"
#include "store/CheckFile.h"
#include "store/FileSystem.h"
#include "store/StorageBackend.h"

#include <memory>
#include <string>

namespace vorn {

// The file backend of one open box: its data file (an append-only log of frames), the
// compaction file, the lock file that keeps other openers away, and the check file that spares
// an opening the reading of the large documents that it has checked before (CheckFile).
class StorageBackendVm : public StorageBackend {
public:
    StorageBackendVm(std::shared_ptr<FileSystem> fs, std::string directory, std::string dataPath,
                     std::string lockPath, DebugLog log);
    ~StorageBackendVm() override;

    // Takes the box's lock (the platform's lock error when another holder has it).
    void lock();
    // Opens the data file's handle (for reading and writing: one opening of the file); the write
    // offset becomes the file's length. Only with the lock held, so that the length is final.
    void open();

    const std::string& path() const override { return m_dataPath; }
    const std::string& lockPath() const { return m_lockPath; }
    bool supportsCompaction() const override { return true; }
    void setLaterReads(std::shared_ptr<TaskQueue> queue, std::shared_ptr<Completions> completions) override;
    void initialize(const TypeRegistry& registry, Keystore& keystore) override;
    void writeFrames(const std::vector<FramePtr>& frames, const TypeRegistry& registry) override;
    void compact(const std::vector<FramePtr>& frames) override;
    void clear() override;
    void close() override;

    std::uint64_t writeOffset() const { return m_writeOffset; }
    std::string compactionPath() const;

private:
    void requireOpen() const;
    // The copy of the latest damaged file ("<box>.vorn.damaged"); n > 1: the numbered copies that
    // earlier versions kept side by side (".damaged.2" and on), removed when a copy is kept.
    std::string damagedCopyPath(int n = 1) const;
    void keepDamagedCopy(std::uint64_t length);
    // Removes the numbered copies, and with latestToo the latest copy as well.
    void removeDamagedCopies(bool latestToo);
    void closeDataHandles();
    // Removes what a failed compaction wrote; a failure to do so is only logged.
    void discardCompactionFile();
    // Writes the check file for the data file as it is now (or removes it when there is no large
    // frame to remember, or damage was found). A failure is only logged: the next opening then
    // checks every frame.
    void refreshCheckFile();

    std::shared_ptr<FileSystem> m_fs;
    std::shared_ptr<TaskQueue> m_readQueue;
    std::shared_ptr<Completions> m_readCompletions;
    std::string m_directory;
    std::string m_dataPath;
    std::string m_lockPath;
    DebugLog m_log;
    // The data file, read and written through one handle.
    std::unique_ptr<File> m_dataRaf;
    std::unique_ptr<File> m_lockRaf;
    bool m_lockHeld = false;
    std::uint64_t m_writeOffset = 0;
    BinaryWriterImpl::Buffer m_spareWriteBuffer;
    // The heads of the large frames in the data file, in file order, all checked.
    std::vector<CheckFile::Head> m_heads;
    bool m_checkFileFound = false;
};

} // namespace vorn
