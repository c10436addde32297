#pragma once

#include "store/FileSystem.h"

namespace vorn {

// The file layer over Win32 calls: CreateFileW, ReadFile/WriteFile at offsets, SetEndOfFile,
// FlushFileBuffers, MoveFileExW, LockFileEx. Paths are UTF-8 in, UTF-16 to the system.
class WindowsFileSystem : public FileSystem {
public:
    std::unique_ptr<File> open(const std::string& path, OpenMode mode) override;
    bool exists(const std::string& path) override;
    void rename(const std::string& from, const std::string& to) override;
    void remove(const std::string& path) override;
    void createDirectories(const std::string& path) override;
    void syncDirectory(const std::string& path) override;
    bool isSameFile(File& file, const std::string& path) override;
    char separator() const override { return '\\'; }
};

} // namespace vorn
