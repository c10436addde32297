#pragma once

#include "store/FileSystem.h"
#include "store/StorageBackend.h"
#include "store/StorageBackendVm.h"

#include <memory>
#include <optional>
#include <string>

namespace vorn {

// Finds or restores the data file of a box and creates its file backend.
class BackendManager {
public:
    BackendManager(std::shared_ptr<FileSystem> fs, DebugLog log);

    // The manager of this platform's file layer.
    static std::unique_ptr<BackendManager> select(std::shared_ptr<FileSystem> fs, DebugLog log);

    char delimiter() const { return m_fs->separator(); }
    // Opens the backend of the lower-cased box name in the home directory, holding its lock.
    std::unique_ptr<StorageBackendVm> open(const std::string& name,
                                           const std::optional<std::string>& homeDirectory);
    // The data file to use; a stale compaction file is deleted, a lone one restored. Only with
    // the box's lock held.
    std::string findVornFileAndCleanUp(const std::string& name, const std::string& directory);

private:
    bool isDelimiter(char c) const;

    std::shared_ptr<FileSystem> m_fs;
    DebugLog m_log;
};

} // namespace vorn
