#pragma once

#include "store/FileSystem.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A file layer over the platform's that counts every call and fails the N-th with EIO, either
// once or from then on. It also keeps the order of the calls for the durability tests, and can
// run a step of another party just before a given call, to drive an interleaving.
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
        // With frozen stamps every file keeps the last stamp it gave before, whatever changes
        // it: damage that no stamp shows, as a disk's own.
        bool frozenStamps = false;
        std::map<std::string, vorn::FileStamp> lastStamps;
        void check(const std::string& call);
    };

    FaultyFileSystem();
    State& state() { return *m_state; }
    void failOnce(long n, std::string only = {});
    void failFrom(long n, std::string only = {});
    void off();
    void beforeCall(std::string call, std::function<void()> step);
    void freezeStamps() { m_state->frozenStamps = true; }

    std::unique_ptr<vorn::File> open(const std::string& path, OpenMode mode) override;
    bool exists(const std::string& path) override;
    void rename(const std::string& from, const std::string& to) override;
    void remove(const std::string& path) override;
    void createDirectories(const std::string& path) override;
    void syncDirectory(const std::string& path) override;
    bool isSameFile(vorn::File& file, const std::string& path) override;
    char separator() const override { return m_inner->separator(); }

private:
    std::shared_ptr<vorn::FileSystem> m_inner;
    std::shared_ptr<State> m_state;
};
