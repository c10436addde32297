/*
 * Implements the store's file layer on Win32. WindowsFileSystem opens, renames, removes and
 * compares files by path, and each opened file is a WindowsFile that owns its handle. A
 * WindowsFile does positioned reads and writes, truncation, flushing, an exclusive lock and an
 * identity stamp. Paths arrive as UTF-8 and widen converts them to UTF-16 before each wide API
 * call. Failures go through fail, which turns the thread's last Win32 error into
 * std::system_error, so it has to run straight after the failing call.
 */
#if defined(_WIN32)
#include "store/WindowsFileSystem.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <system_error>

namespace vorn {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), what);
}

std::wstring widen(const std::string& utf8) {
    // An empty path returns early because a zero-length conversion reports 0, which would
    // otherwise read as failure.
    if (utf8.empty())
        return {};
    // MB_ERR_INVALID_CHARS makes malformed UTF-8 fail with 0 instead of being replaced, so a bad
    // path throws rather than naming a different file. This call only measures, and the second one
    // fills; the explicit length means no terminator is counted.
    const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                        static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0)
        fail("Invalid path " + utf8);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                          wide.data(), n);
    return wide;
}

// Splits a 64-bit offset into the two 32-bit halves of OVERLAPPED, so 0x100000010 gives Offset
// 0x10 and OffsetHigh 1. ReadFile and WriteFile then work at that offset.
OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED o{};
    o.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    o.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return o;
}

class WindowsFile : public File {
public:
    WindowsFile(HANDLE handle, std::string path) : m_handle(handle), m_path(std::move(path)) {}
    // The destructor closes quietly, while close() reports failure.
    ~WindowsFile() override {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
    }

    HANDLE handle() const { return m_handle; }

    std::size_t readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) override {
        std::size_t done = 0;
        while (done < count) {
            OVERLAPPED o = at(offset + done);
            DWORD n = 0;
            // Each call moves at most 1 GiB (1 << 30 bytes) to fit the DWORD count, so a 3 GiB
            // read takes three rounds.
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
            if (!::ReadFile(m_handle, buffer + done, chunk, &n, &o)) {
                // ERROR_HANDLE_EOF and a zero-byte read both end the loop, so the result is below
                // count only at end of file.
                if (::GetLastError() == ERROR_HANDLE_EOF)
                    break;
                fail("Cannot read " + m_path);
            }
            if (n == 0)
                break;
            done += n;
        }
        return done;
    }

    void writeAt(std::uint64_t offset, const std::uint8_t* bytes, std::size_t count) override {
        std::size_t done = 0;
        while (done < count) {
            // A short write is resumed at offset + done until every byte is written.
            OVERLAPPED o = at(offset + done);
            DWORD n = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
            if (!::WriteFile(m_handle, bytes + done, chunk, &n, &o))
                fail("Cannot write " + m_path);
            done += n;
        }
    }

    void truncate(std::uint64_t length) override {
        FILE_END_OF_FILE_INFO info{};
        // Moves the end of file to length, which shrinks or extends the file.
        info.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
        if (!::SetFileInformationByHandle(m_handle, FileEndOfFileInfo, &info, sizeof(info)))
            fail("Cannot truncate " + m_path);
    }

    std::uint64_t length() override {
        LARGE_INTEGER size{};
        if (!::GetFileSizeEx(m_handle, &size))
            fail("Cannot get the size of " + m_path);
        return static_cast<std::uint64_t>(size.QuadPart);
    }

    void sync() override {
        if (!::FlushFileBuffers(m_handle))
            fail("Cannot flush " + m_path);
    }

    void lockExclusive() override {
        OVERLAPPED o{};
        // Locks the largest range from offset 0 (both length halves MAXDWORD).
        // LOCKFILE_FAIL_IMMEDIATELY makes a lock held elsewhere throw at once instead of waiting.
        if (!::LockFileEx(m_handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                          MAXDWORD, &o))
            fail("Cannot lock " + m_path);
    }

    std::optional<FileStamp> stamp() override {
        BY_HANDLE_FILE_INFORMATION info{};
        FILE_BASIC_INFO basic{};
        if (!::GetFileInformationByHandle(m_handle, &info) ||
            !::GetFileInformationByHandleEx(m_handle, FileBasicInfo, &basic, sizeof(basic)))
            fail("Cannot get the state of " + m_path);
        const auto join = [](DWORD high, DWORD low) {
            return (static_cast<std::uint64_t>(high) << 32) | static_cast<std::uint64_t>(low);
        };
        // Joins the volume serial, the 64-bit file index, the size, and the last-write and change
        // times, so the stamp differs when the file is replaced, resized or written. A value is
        // always returned, and failures throw.
        return FileStamp{{info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
                          join(info.nFileSizeHigh, info.nFileSizeLow),
                          static_cast<std::uint64_t>(basic.LastWriteTime.QuadPart),
                          static_cast<std::uint64_t>(basic.ChangeTime.QuadPart)}};
    }

    void close() override {
        if (m_handle == INVALID_HANDLE_VALUE)
            return;
        HANDLE h = m_handle;
        // The member is cleared before CloseHandle, so a failed close leaves nothing for the
        // destructor to close again, and a second close() returns at once.
        m_handle = INVALID_HANDLE_VALUE;
        if (!::CloseHandle(h))
            fail("Cannot close " + m_path);
    }

private:
    HANDLE m_handle;
    std::string m_path;
};

} // namespace

std::unique_ptr<File> WindowsFileSystem::open(const std::string& path, OpenMode mode) {
    DWORD access = 0;
    DWORD disposition = 0;
    // Read, Write and ReadWrite need an existing file. WriteTruncate creates the file or empties
    // it. Create opens an existing file unchanged or makes a new one.
    switch (mode) {
    case OpenMode::Read:
        access = GENERIC_READ;
        disposition = OPEN_EXISTING;
        break;
    case OpenMode::Write:
        access = GENERIC_WRITE;
        disposition = OPEN_EXISTING;
        break;
    case OpenMode::ReadWrite:
        access = GENERIC_READ | GENERIC_WRITE;
        disposition = OPEN_EXISTING;
        break;
    case OpenMode::WriteTruncate:
        access = GENERIC_WRITE;
        disposition = CREATE_ALWAYS;
        break;
    case OpenMode::Create:
        access = GENERIC_READ | GENERIC_WRITE;
        disposition = OPEN_ALWAYS;
        break;
    }
    // Sharing delete lets a locked lock file be unlinked by its holder and a data file be replaced.
    HANDLE h =
        ::CreateFileW(widen(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        fail("Cannot open " + path);
    return std::make_unique<WindowsFile>(h, path);
}

bool WindowsFileSystem::exists(const std::string& path) {
    // Any attributes count, so a directory also exists, and invalid UTF-8 throws from widen
    // instead of returning false.
    return ::GetFileAttributesW(widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void WindowsFileSystem::rename(const std::string& from, const std::string& to) {
    // MOVEFILE_REPLACE_EXISTING lets a rename overwrite its target, so a finished temporary file
    // replaces a data file in one step.
    if (!::MoveFileExW(widen(from).c_str(), widen(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail("Cannot rename " + from + " to " + to);
}

void WindowsFileSystem::remove(const std::string& path) {
    if (!::DeleteFileW(widen(path).c_str()))
        fail("Cannot delete " + path);
}

void WindowsFileSystem::createDirectories(const std::string& path) {
    // Creates each prefix that ends before a separator, then the full path: "C:\a\b" tries "C:"
    // (skipped), "C:\a" and "C:\a\b". An empty prefix from a leading separator is skipped, and
    // ERROR_ALREADY_EXISTS passes existing levels.
    std::size_t pos = 0;
    while (true) {
        const std::size_t sep = path.find_first_of("\\/", pos);
        const std::string partial = path.substr(0, sep);
        // Skip drive roots such as "C:".
        if (!partial.empty() && partial.back() != ':' &&
            !::CreateDirectoryW(widen(partial).c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
            fail("Cannot create directory " + partial);
        if (sep == std::string::npos)
            break;
        pos = sep + 1;
    }
}

void WindowsFileSystem::syncDirectory(const std::string&) {
    // MoveFileExW with MOVEFILE_WRITE_THROUGH already returns once the rename is on disk.
}

bool WindowsFileSystem::isSameFile(File& file, const std::string& path) {
    // Only files opened here can be compared, so any other File gives false.
    auto* win = dynamic_cast<WindowsFile*>(&file);
    if (!win)
        return false;
    // Desired access 0 opens the path only to query it, so it needs no read or write rights.
    HANDLE named =
        ::CreateFileW(widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (named == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    const bool ok =
        ::GetFileInformationByHandle(win->handle(), &a) && ::GetFileInformationByHandle(named, &b);
    ::CloseHandle(named);
    // The same volume serial and 64-bit file index mean the same file, even when it is reached by
    // another path.
    return ok && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

std::shared_ptr<FileSystem> FileSystem::platform() {
    return std::make_shared<WindowsFileSystem>();
}

} // namespace vorn
#endif
