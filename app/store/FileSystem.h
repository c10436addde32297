#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vorn {

// What identifies a file's state without reading it: its device and number, size and times of
// change. Any write to the file gives another stamp (the change time cannot be set back).
struct FileStamp {
    std::array<std::uint64_t, 5> parts{};
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// One open file of the file layer. Every failure raises std::system_error with the platform's code.
class File {
public:
    virtual ~File() = default;
    // Reads up to count bytes at offset; answers how many were read (0 at the end of the file).
    virtual std::size_t readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) = 0;
    // Writes all bytes at offset.
    virtual void writeAt(std::uint64_t offset, const std::uint8_t* bytes, std::size_t count) = 0;
    virtual void truncate(std::uint64_t length) = 0;
    virtual std::uint64_t length() = 0;
    // Returns once the file's data has reached the disk.
    virtual void sync() = 0;
    // Takes an exclusive, non-blocking lock on the whole file; when another holder has it, the
    // platform's lock error.
    virtual void lockExclusive() = 0;
    virtual void close() = 0;
    // The file's stamp now, or none where the platform gives none (nothing is then taken as
    // unchanged).
    virtual std::optional<FileStamp> stamp() { return std::nullopt; }
};

// The few file calls the store makes, so that each platform (and each test) can supply its own.
class FileSystem {
public:
    enum class OpenMode {
        Read,          // existing file, reading
        Write,         // existing file, writing at given offsets
        ReadWrite,     // existing file, reading and writing at given offsets
        WriteTruncate, // created, or emptied if present
        Create,        // created if missing, kept otherwise; reading and writing
    };

    virtual ~FileSystem() = default;
    virtual std::unique_ptr<File> open(const std::string& path, OpenMode mode) = 0;
    virtual bool exists(const std::string& path) = 0;
    // Renames, replacing the target.
    virtual void rename(const std::string& from, const std::string& to) = 0;
    virtual void remove(const std::string& path) = 0;
    // Creates the directory with every missing parent, each for the user alone (files too).
    virtual void createDirectories(const std::string& path) = 0;
    // Makes renames and creations inside the directory durable.
    virtual void syncDirectory(const std::string& path) = 0;
    // Whether the open file is still the file found at path (not replaced or unlinked).
    virtual bool isSameFile(File& file, const std::string& path) = 0;
    virtual char separator() const = 0;

    // The file layer of the platform this store was built for.
    static std::shared_ptr<FileSystem> platform();
};

} // namespace vorn
