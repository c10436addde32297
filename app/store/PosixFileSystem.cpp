/*
 * Implements the File and FileSystem interfaces with POSIX calls on every platform but Windows.
 * Any failing call throws std::system_error with errno and a message naming the path.
 * PosixFileSystem::open wraps the descriptor in a PosixFile, which owns it and closes it on
 * destruction unless close() ran first. Reads and writes use pread and pwrite at explicit offsets,
 * so they never move a shared file position. FileSystem::platform returns this implementation.
 */
#if !defined(_WIN32)
#include "store/PosixFileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vorn {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

class PosixFile : public File {
public:
    PosixFile(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    ~PosixFile() override {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    int fd() const { return m_fd; }

    // pread may return fewer bytes than asked, so the loop goes on, retrying on EINTR. A return of
    // zero means end of file, so a short count comes back only there.
    std::size_t readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) override {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t n = ::pread(m_fd, buffer + done, count - done, static_cast<off_t>(offset + done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                fail("Cannot read " + m_path);
            }
            if (n == 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        return done;
    }

    // Loops until every byte is written, since pwrite may write only part of the request.
    void writeAt(std::uint64_t offset, const std::uint8_t* bytes, std::size_t count) override {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t n = ::pwrite(m_fd, bytes + done, count - done, static_cast<off_t>(offset + done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                fail("Cannot write " + m_path);
            }
            done += static_cast<std::size_t>(n);
        }
    }

    void truncate(std::uint64_t length) override {
        if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0)
            fail("Cannot truncate " + m_path);
    }

    std::uint64_t length() override {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0)
            fail("Cannot stat " + m_path);
        return static_cast<std::uint64_t>(st.st_size);
    }

    // On Apple systems F_FULLFSYNC also asks the drive to flush its cache. Elsewhere fdatasync
    // flushes the data and the metadata needed to read it back.
    void sync() override {
#if defined(__APPLE__)
        const int rc = ::fcntl(m_fd, F_FULLFSYNC);
#else
        const int rc = ::fdatasync(m_fd);
#endif
        if (rc != 0)
            fail("Cannot flush " + m_path);
    }

    // LOCK_NB makes the call fail at once instead of waiting while another open file description
    // holds a lock. flock locks are advisory.
    void lockExclusive() override {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
            fail("Cannot lock " + m_path);
    }

    // Identifies the file's state by device, inode, size and the modification and change times in
    // nanoseconds. For example, 2 s and 5 ns give 2000000005.
    std::optional<FileStamp> stamp() override {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0)
            fail("Cannot stat " + m_path);
        const auto ns = [](const struct timespec& t) {
            return static_cast<std::uint64_t>(t.tv_sec) * 1000000000u + static_cast<std::uint64_t>(t.tv_nsec);
        };
        return FileStamp{{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                          static_cast<std::uint64_t>(st.st_size), ns(st.st_mtim), ns(st.st_ctim)}};
    }

    void close() override {
        if (m_fd < 0)
            return;
        const int fd = m_fd;
        // The descriptor is marked closed before the call, so the destructor never closes it a
        // second time, even when this throws.
        m_fd = -1;
        if (::close(fd) != 0 && errno != EINTR)
            fail("Cannot close " + m_path);
    }

private:
    int m_fd;
    std::string m_path;
};

} // namespace

std::unique_ptr<File> PosixFileSystem::open(const std::string& path, OpenMode mode) {
    // O_CLOEXEC keeps the descriptor out of programs started by exec.
    int flags = O_CLOEXEC;
    switch (mode) {
    case OpenMode::Read:
        flags |= O_RDONLY;
        break;
    case OpenMode::Write:
        flags |= O_WRONLY;
        break;
    case OpenMode::ReadWrite:
        flags |= O_RDWR;
        break;
    case OpenMode::WriteTruncate:
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
        break;
    case OpenMode::Create:
        flags |= O_RDWR | O_CREAT;
        break;
    }
    int fd = -1;
    do {
        // Box files hold the user's own data: nobody else may read them.
        fd = ::open(path.c_str(), flags, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        fail("Cannot open " + path);
    return std::make_unique<PosixFile>(fd, path);
}

bool PosixFileSystem::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

void PosixFileSystem::rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        fail("Cannot rename " + from + " to " + to);
}

void PosixFileSystem::remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0)
        fail("Cannot delete " + path);
}

// Creates each prefix that ends before a slash: "a/b/c" gives "a", then "a/b", then "a/b/c". A
// leading slash gives an empty first prefix, which is skipped. EEXIST is not an error.
void PosixFileSystem::createDirectories(const std::string& path) {
    std::string partial;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        const std::size_t slash = path.find('/', pos);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        partial = path.substr(0, end);
        if (!partial.empty() && ::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            fail("Cannot create directory " + partial);
        if (slash == std::string::npos)
            break;
        pos = slash + 1;
    }
}

// Flushing the directory makes new, renamed or removed entries in it persist. An empty path means
// the current directory.
void PosixFileSystem::syncDirectory(const std::string& path) {
    const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fail("Cannot open directory " + path);
    const int rc = ::fsync(fd);
    // errno is saved because close may change it before the error is raised.
    const int error = errno;
    ::close(fd);
    if (rc != 0) {
        errno = error;
        fail("Cannot flush directory " + path);
    }
}

bool PosixFileSystem::isSameFile(File& file, const std::string& path) {
    // Two names refer to the same file when device and inode match. A file of another kind, or any
    // failing stat, answers false.
    auto* posix = dynamic_cast<PosixFile*>(&file);
    struct stat open {};
    struct stat named {};
    if (!posix || ::fstat(posix->fd(), &open) != 0 || ::stat(path.c_str(), &named) != 0)
        return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

std::shared_ptr<FileSystem> FileSystem::platform() {
    return std::make_shared<PosixFileSystem>();
}

} // namespace vorn
#endif
