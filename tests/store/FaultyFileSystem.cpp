#include "FaultyFileSystem.h"

#include <cerrno>
#include <system_error>

namespace {

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

class FaultyFile : public vorn::File {
public:
    FaultyFile(std::unique_ptr<vorn::File> inner, std::shared_ptr<FaultyFileSystem::State> state,
               std::string name)
        : m_inner(std::move(inner)), m_state(std::move(state)), m_name(std::move(name)) {}

    std::size_t readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) override {
        m_state->check("read " + m_name);
        return m_inner->readAt(offset, buffer, count);
    }
    void writeAt(std::uint64_t offset, const std::uint8_t* bytes, std::size_t count) override {
        m_state->check("write " + m_name);
        m_inner->writeAt(offset, bytes, count);
    }
    void truncate(std::uint64_t length) override {
        m_state->check("truncate " + m_name);
        m_inner->truncate(length);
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
    std::optional<vorn::FileStamp> stamp() override {
        m_state->check("stamp " + m_name);
        const auto last = m_state->lastStamps.find(m_name);
        if (m_state->frozenStamps && last != m_state->lastStamps.end())
            return last->second;
        const auto stamp = m_inner->stamp();
        if (stamp)
            m_state->lastStamps[m_name] = *stamp;
        return stamp;
    }
    vorn::File& inner() { return *m_inner; }

private:
    std::unique_ptr<vorn::File> m_inner;
    std::shared_ptr<FaultyFileSystem::State> m_state;
    std::string m_name;
};

} // namespace

void FaultyFileSystem::State::check(const std::string& call) {
    calls.push_back(call);
    if (hook && call.rfind(hookCall, 0) == 0) {
        const auto step = std::move(hook);
        hook = nullptr;
        step();
    }
    if (mode == Mode::Off || (!only.empty() && call.rfind(only, 0) != 0))
        return;
    ++count;
    if (count == failAt || (mode == Mode::FromThenOn && count > failAt)) {
        ++failures;
        throw std::system_error(EIO, std::generic_category(), "injected failure of " + call);
    }
}

FaultyFileSystem::FaultyFileSystem()
    : m_inner(vorn::FileSystem::platform()), m_state(std::make_shared<State>()) {}

void FaultyFileSystem::failOnce(long n, std::string only) {
    *m_state = State{};
    m_state->mode = Mode::Once;
    m_state->failAt = n;
    m_state->only = std::move(only);
}

void FaultyFileSystem::failFrom(long n, std::string only) {
    *m_state = State{};
    m_state->mode = Mode::FromThenOn;
    m_state->failAt = n;
    m_state->only = std::move(only);
}

void FaultyFileSystem::off() {
    m_state->mode = Mode::Off;
}

void FaultyFileSystem::beforeCall(std::string call, std::function<void()> step) {
    m_state->hookCall = std::move(call);
    m_state->hook = std::move(step);
}

std::unique_ptr<vorn::File> FaultyFileSystem::open(const std::string& path, OpenMode mode) {
    m_state->check("open " + baseName(path));
    return std::make_unique<FaultyFile>(m_inner->open(path, mode), m_state, baseName(path));
}

bool FaultyFileSystem::exists(const std::string& path) {
    m_state->check("exists " + baseName(path));
    return m_inner->exists(path);
}

void FaultyFileSystem::rename(const std::string& from, const std::string& to) {
    m_state->check("rename " + baseName(from) + " " + baseName(to));
    m_inner->rename(from, to);
}

void FaultyFileSystem::remove(const std::string& path) {
    m_state->check("remove " + baseName(path));
    m_inner->remove(path);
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
    auto* faulty = dynamic_cast<FaultyFile*>(&file);
    return m_inner->isSameFile(faulty ? faulty->inner() : file, path);
}
