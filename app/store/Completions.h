#pragma once

#include <functional>
#include <memory>

namespace vorn {

// What the file work of the boxes hands back to the thread that owns the store (the UI thread):
// each finished piece of work posts what must follow on that thread (the index confirmed or
// undone, the caller's result), and the owner runs it, in the order posted. The owner learns that
// there is something to run through the wake-up it installs (a posted event of its event loop);
// a caller that waits for a result runs what comes in while it waits.
class Completions {
public:
    using Work = std::function<void()>;
    using Wake = std::function<void()>;

    Completions();
    ~Completions();
    Completions(const Completions&) = delete;
    Completions& operator=(const Completions&) = delete;

    // From any thread.
    void post(Work work);
    // Work that a file thread is to post later, announced by the thread that hands it the task:
    // counted from now until it has run, so that the owner can wait for all of it (runUntilSettled).
    void expect();
    // Posts work announced by expect().
    void postExpected(Work work);
    // Called from the posting thread after each post, until the owner has run what is queued; it
    // must only schedule the run. Empty: no wake-up (the owner waits or runs them itself).
    void setWake(Wake wake);

    // On the owner thread: runs what is queued, including what the work run posts meanwhile.
    void run();
    // On the owner thread: runs what comes in, blocking in between, until done() answers true.
    void runUntil(const std::function<bool()>& done);
    // On the owner thread: runs what comes in, blocking in between, until no announced work is still
    // to come or to run, including the work that what was run announced meanwhile.
    void runUntilSettled();

private:
    void push(Work work, bool expected);

    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace vorn
