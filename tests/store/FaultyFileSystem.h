#pragma once

#include "store/FileSystem.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// A file layer over the platform's that counts every call and fails the N-th with EIO, either
// once or from then on. It also keeps the order of the calls for the durability tests, can run a
// step of another party just before or just after a given call, to drive an interleaving, and can
// play a small disk that runs full. Its calls may come from several threads at once.
class FaultyFileSystem : public vorn::FileSystem {
public:
    enum class Mode { Off, Once, FromThenOn };
    struct State {
        Mode mode = Mode::Off;
        long failAt = 0;
        long count = 0;
        long failures = 0;
        // Fail only calls whose name starts with this (empty: every call).
        std::string only;
        std::vector<std::string> calls;
        // Run once, just before the first call whose name starts with hookCall.
        std::string hookCall;
        std::function<void()> hook;
        // Run once, just after the first call of the file layer (not of an open file) whose name
        // starts with afterHookCall has succeeded.
        std::string afterHookCall;
        std::function<void()> afterHook;
        // With frozen stamps every file keeps the last stamp it gave before, whatever changes
        // it: damage that no stamp shows, as a disk's own.
        bool frozenStamps = false;
        std::map<std::string, vorn::FileStamp> lastStamps;
        // Set: the room left on the disk. A write that needs more writes what fits and fails with
        // ENOSPC; truncating, removing and replacing files give their room back.
        std::optional<std::int64_t> freeBytes;
        std::mutex mutex;

        void check(const std::string& call);
        void done(const std::string& call);
    };

    FaultyFileSystem();
    State& state() { return *m_state; }
    void failOnce(long n, std::string only = {});
    void failFrom(long n, std::string only = {});
    void off();
    void beforeCall(std::string call, std::function<void()> step);
    void afterCall(std::string call, std::function<void()> step);
    void freezeStamps() { m_state->frozenStamps = true; }
    // A disk with that many bytes free from now on.
    void limitFreeBytes(std::int64_t bytes);
    std::int64_t freeBytes();

    std::unique_ptr<vorn::File> open(const std::string& path, OpenMode mode) override;
    bool exists(const std::string& path) override;
    void rename(const std::string& from, const std::string& to) override;
    void remove(const std::string& path) override;
    void createDirectories(const std::string& path) override;
    void syncDirectory(const std::string& path) override;
    bool isSameFile(vorn::File& file, const std::string& path) override;
    char separator() const override { return m_inner->separator(); }

private:
    void reset(Mode mode, long n, std::string only);
    // The room a file takes on the small disk (0 when there is no limit), and giving it back.
    std::int64_t roomOf(const std::string& path);
    void giveBack(std::int64_t room);

    std::shared_ptr<vorn::FileSystem> m_inner;
    std::shared_ptr<State> m_state;
};
