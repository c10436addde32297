/*
 * Opens a box's file backend. It checks the home directory, makes it if needed, and builds the
 * data and lock paths. It takes the box's lock, then settles which data file is current before the
 * backend reads it. findVornFileAndCleanUp handles what an interrupted compaction can leave
 * behind: with both files present the data file wins and the compaction file is deleted; with only
 * the compaction file it is renamed to the data name; with neither, an empty data file is created.
 */
#include "store/BackendManager.h"

#include "store/VornError.h"

namespace vorn {

BackendManager::BackendManager(std::shared_ptr<FileSystem> fs, DebugLog log)
    : m_fs(std::move(fs)), m_log(std::move(log)) {}

std::unique_ptr<BackendManager> BackendManager::select(std::shared_ptr<FileSystem> fs, DebugLog log) {
    return std::make_unique<BackendManager>(std::move(fs), std::move(log));
}

// Where the separator is '/', only '/' counts.
bool BackendManager::isDelimiter(char c) const {
    // Windows takes both separators.
    return c == m_fs->separator() || (m_fs->separator() == '\\' && c == '/');
}

std::unique_ptr<StorageBackendVm> BackendManager::open(const std::string& name,
                                                       const std::optional<std::string>& homeDirectory) {
    if (!homeDirectory || homeDirectory->empty())
        throw VornError("You need to initialize Vorn or provide a path to store the box.");
    std::string directory = *homeDirectory;
    // One trailing separator is dropped so the joins below do not double it, e.g. "/data/" becomes
    // "/data" and gives "/data/name.vorn". A one-character directory such as "/" is kept whole.
    if (directory.size() > 1 && isDelimiter(directory.back()))
        directory.pop_back();
    if (!m_fs->exists(directory))
        m_fs->createDirectories(directory);

    const std::string dataPath = directory + delimiter() + name + ".vorn";
    const std::string lockPath = directory + delimiter() + name + ".lock";
    auto backend = std::make_unique<StorageBackendVm>(m_fs, directory, dataPath, lockPath, m_log);
    // Until the lock is ours another holder may be appending, compacting or renaming: nothing of
    // the box's files is touched or read before then.
    backend->lock();
    try {
        findVornFileAndCleanUp(name, directory);
        backend->open();
    } catch (...) {
        try {
            backend->close();
        } catch (...) {
        }
        throw;
    }
    return backend;
}

std::string BackendManager::findVornFileAndCleanUp(const std::string& name, const std::string& directory) {
    const std::string dataPath = directory + delimiter() + name + ".vorn";
    const std::string compactPath = directory + delimiter() + name + ".vornc";
    if (m_fs->exists(dataPath)) {
        if (m_fs->exists(compactPath))
            m_fs->remove(compactPath);
        return dataPath;
    }
    if (m_fs->exists(compactPath)) {
        m_log("Restoring compacted file.");
        m_fs->rename(compactPath, dataPath);
        // The directory is synced after the rename, as after the create below, so the changed
        // directory entry is flushed along with the file contents.
        m_fs->syncDirectory(directory);
        return dataPath;
    }
    // Creates an empty data file and closes it at once; the backend opens it afterwards.
    m_fs->open(dataPath, FileSystem::OpenMode::Create)->close();
    m_fs->syncDirectory(directory);
    return dataPath;
}

} // namespace vorn
