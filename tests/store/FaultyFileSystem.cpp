/*
 * Wraps the platform file system for tests so that every call is recorded and can be made to fail,
 * be hooked or run short of space. Each wrapped call first passes through `State::check` under a
 * name made of a verb and the file's base name, such as "write data.db". `check` records it, may
 * run a one-shot hook, and throws `EIO` when the configured call count is reached. Every
 * `FaultyFile` shares the same `State` with its file system, so counts, hooks, frozen stamps and
 * the free-byte budget span all open files. Tests configure this through `reset`, `failOnce`,
 * `failFrom`, `beforeCall`, `afterCall` and `limitFreeBytes`. Opening with truncation, rename and
 * remove give back the space of the file they discard.
 */
#include "FaultyFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

namespace {

// Splits only on '/': "a/b/c.db" gives "c.db", and a path without a slash is returned whole.
std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Each operation calls `check` before touching the inner file, so an injected failure leaves the
// real file unchanged.
class FaultyFile : public vorn::File {
public:
    FaultyFile(std::unique_ptr<vorn::File> inner, std::shared_ptr<FaultyFileSystem::State> state,
               std::string name)
        : m_inner(std::move(inner)), m_state(std::move(state)), m_name(std::move(name)) {}

    std::size_t readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) override {
        m_state->check("read " + m_name);
        return m_inner->readAt(offset, buffer, count);
    }
    // Only bytes written past the current length use up free space; overwriting existing bytes
    // costs nothing. Example: length 100, 10 bytes free, 20 bytes written at offset 95. The limit
    // is 110, so 15 bytes fit and are written, the budget drops by 10 to 0, and then `ENOSPC` is
    // thrown, leaving a partial write.
    void writeAt(std::uint64_t offset, const std::uint8_t* bytes, std::size_t count) override {
        m_state->check("write " + m_name);
        std::lock_guard lock(m_state->mutex);
        if (!m_state->freeBytes) {
            m_inner->writeAt(offset, bytes, count);
            return;
        }
        const std::uint64_t length = m_inner->length();
        // A negative budget counts as no room at all.
        const std::uint64_t room = static_cast<std::uint64_t>(std::max<std::int64_t>(0, *m_state->freeBytes));
        const std::uint64_t end = offset + count;
        const std::uint64_t limit = length + room;
        const std::size_t fits =
            end <= limit ? count : static_cast<std::size_t>(limit > offset ? limit - offset : 0);
        if (fits > 0)
            m_inner->writeAt(offset, bytes, fits);
        const std::uint64_t written = offset + fits;
        if (written > length)
            *m_state->freeBytes -= static_cast<std::int64_t>(written - length);
        if (fits < count)
            throw std::system_error(ENOSPC, std::generic_category(), "no room left for " + m_name);
    }
    // Shrinking returns space to the budget and growing takes it. The budget is not checked here,
    // so growing can push it below zero.
    void truncate(std::uint64_t length) override {
        m_state->check("truncate " + m_name);
        std::lock_guard lock(m_state->mutex);
        const std::uint64_t before = m_state->freeBytes ? m_inner->length() : 0;
        m_inner->truncate(length);
        if (m_state->freeBytes)
            *m_state->freeBytes += static_cast<std::int64_t>(before) - static_cast<std::int64_t>(length);
    }
    std::uint64_t length() override {
        m_state->check("length " + m_name);
        return m_inner->length();
    }
    void sync() override {
        m_state->check("sync " + m_name);
        m_inner->sync();
    }
    void lockExclusive() override {
        m_state->check("lock " + m_name);
        m_inner->lockExclusive();
    }
    void close() override {
        // A failed close still releases the handle, as the platform's does.
        try {
            m_state->check("close " + m_name);
        } catch (...) {
            m_inner->close();
            throw;
        }
        m_inner->close();
    }
    // With frozen stamps, once a stamp has been read for this base name, that stamp is returned
    // again instead of the current one. Files with the same base name in different directories
    // share one entry.
    std::optional<vorn::FileStamp> stamp() override {
        m_state->check("stamp " + m_name);
        std::lock_guard lock(m_state->mutex);
        const auto last = m_state->lastStamps.find(m_name);
        if (m_state->frozenStamps && last != m_state->lastStamps.end())
            return last->second;
        const auto stamp = m_inner->stamp();
        if (stamp)
            m_state->lastStamps[m_name] = *stamp;
        return stamp;
    }
    // Exposes the wrapped file so `isSameFile` can hand the platform its own file type.
    vorn::File& inner() { return *m_inner; }

private:
    std::unique_ptr<vorn::File> m_inner;
    std::shared_ptr<FaultyFileSystem::State> m_state;
    std::string m_name;
};

} // namespace

// An empty `hookCall` or `only` is a prefix of every call, so it matches all of them. The hook is
// cleared when it fires, so it runs at most once, and it runs even on the call that then fails.
// Calls are recorded even while failures are off. Example: `failOnce(3, "write")` makes only the
// third write throw, while `failFrom` also fails every matching call after it.
void FaultyFileSystem::State::check(const std::string& call) {
    std::function<void()> step;
    {
        std::lock_guard lock(mutex);
        calls.push_back(call);
        if (hook && call.rfind(hookCall, 0) == 0)
            step = std::exchange(hook, nullptr);
    }
    // Outside the lock: the step may use the file layer itself.
    if (step)
        step();
    std::lock_guard lock(mutex);
    if (mode == Mode::Off || (!only.empty() && call.rfind(only, 0) != 0))
        return;
    ++count;
    if (count == failAt || (mode == Mode::FromThenOn && count > failAt)) {
        ++failures;
        throw std::system_error(EIO, std::generic_category(), "injected failure of " + call);
    }
}

// Called only after the inner operation has returned, so an after-hook sees its effect; only open,
// rename and remove call it.
void FaultyFileSystem::State::done(const std::string& call) {
    std::function<void()> step;
    {
        std::lock_guard lock(mutex);
        if (afterHook && call.rfind(afterHookCall, 0) == 0)
            step = std::exchange(afterHook, nullptr);
    }
    if (step)
        step();
}

FaultyFileSystem::FaultyFileSystem()
    : m_inner(vorn::FileSystem::platform()), m_state(std::make_shared<State>()) {}

// Clears the count and the call log, and also removes both hooks, frozen stamps and the free-byte
// limit.
void FaultyFileSystem::reset(Mode mode, long n, std::string only) {
    std::lock_guard lock(m_state->mutex);
    m_state->mode = mode;
    m_state->failAt = n;
    m_state->count = 0;
    m_state->failures = 0;
    m_state->only = std::move(only);
    m_state->calls.clear();
    m_state->hookCall.clear();
    m_state->hook = nullptr;
    m_state->afterHookCall.clear();
    m_state->afterHook = nullptr;
    m_state->frozenStamps = false;
    m_state->lastStamps.clear();
    m_state->freeBytes.reset();
}

void FaultyFileSystem::failOnce(long n, std::string only) {
    reset(Mode::Once, n, std::move(only));
}

void FaultyFileSystem::failFrom(long n, std::string only) {
    reset(Mode::FromThenOn, n, std::move(only));
}

// Changes only the mode; the count, call log and hooks stay as they are.
void FaultyFileSystem::off() {
    std::lock_guard lock(m_state->mutex);
    m_state->mode = Mode::Off;
}

void FaultyFileSystem::beforeCall(std::string call, std::function<void()> step) {
    std::lock_guard lock(m_state->mutex);
    m_state->hookCall = std::move(call);
    m_state->hook = std::move(step);
}

void FaultyFileSystem::afterCall(std::string call, std::function<void()> step) {
    std::lock_guard lock(m_state->mutex);
    m_state->afterHookCall = std::move(call);
    m_state->afterHook = std::move(step);
}

void FaultyFileSystem::limitFreeBytes(std::int64_t bytes) {
    std::lock_guard lock(m_state->mutex);
    m_state->freeBytes = bytes;
}

// Returns -1 when no limit is set.
std::int64_t FaultyFileSystem::freeBytes() {
    std::lock_guard lock(m_state->mutex);
    return m_state->freeBytes.value_or(-1);
}

// Returns the size of a file that is about to be discarded. It returns 0 when there is no limit or
// the file is absent. It uses the inner file system, so this lookup is neither recorded nor
// failed.
std::int64_t FaultyFileSystem::roomOf(const std::string& path) {
    std::lock_guard lock(m_state->mutex);
    if (!m_state->freeBytes || !m_inner->exists(path))
        return 0;
    auto file = m_inner->open(path, OpenMode::Read);
    const auto length = static_cast<std::int64_t>(file->length());
    file->close();
    return length;
}

void FaultyFileSystem::giveBack(std::int64_t room) {
    std::lock_guard lock(m_state->mutex);
    if (m_state->freeBytes)
        *m_state->freeBytes += room;
}

std::unique_ptr<vorn::File> FaultyFileSystem::open(const std::string& path, OpenMode mode) {
    m_state->check("open " + baseName(path));
    // Opening with truncation frees the old contents. The room is given back only after the inner
    // open succeeds, so a failed open returns nothing.
    const std::int64_t room = mode == OpenMode::WriteTruncate ? roomOf(path) : 0;
    auto file = std::make_unique<FaultyFile>(m_inner->open(path, mode), m_state, baseName(path));
    giveBack(room);
    m_state->done("open " + baseName(path));
    return file;
}

bool FaultyFileSystem::exists(const std::string& path) {
    m_state->check("exists " + baseName(path));
    return m_inner->exists(path);
}

void FaultyFileSystem::rename(const std::string& from, const std::string& to) {
    const std::string call = "rename " + baseName(from) + " " + baseName(to);
    m_state->check(call);
    // An existing target is replaced, so its size returns to the budget.
    const std::int64_t room = roomOf(to);
    m_inner->rename(from, to);
    giveBack(room);
    m_state->done(call);
}

void FaultyFileSystem::remove(const std::string& path) {
    m_state->check("remove " + baseName(path));
    const std::int64_t room = roomOf(path);
    m_inner->remove(path);
    giveBack(room);
    m_state->done("remove " + baseName(path));
}

void FaultyFileSystem::createDirectories(const std::string& path) {
    m_state->check("mkdir " + baseName(path));
    m_inner->createDirectories(path);
}

void FaultyFileSystem::syncDirectory(const std::string& path) {
    m_state->check("syncdir " + baseName(path));
    m_inner->syncDirectory(path);
}

bool FaultyFileSystem::isSameFile(vorn::File& file, const std::string& path) {
    m_state->check("samefile " + baseName(path));
    // Passing the wrapper itself would hand the platform a file type it did not create.
    auto* faulty = dynamic_cast<FaultyFile*>(&file);
    return m_inner->isSameFile(faulty ? faulty->inner() : file, path);
}
