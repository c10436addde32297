#pragma once

#include "store/Completions.h"

#include <exception>
#include <functional>
#include <memory>

namespace vorn {

// Runs tasks one after another, in the order they were posted, on a thread of its own: the file
// work of one box, so that none of it holds up the thread that asked for it. The thread starts
// with the first task. Where the platform has no threads, a task runs at once on the poster's.
class TaskQueue {
public:
    using Task = std::function<void()>;

    TaskQueue();
    // Runs what was posted, then ends the thread.
    ~TaskQueue();
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    void post(Task task);
    // Runs work on the queue's thread, then hands what came of it (null, or the error it raised)
    // to then, on the owner thread of completions, which count it as announced work until then
    // has run. What work holds is let go of on the queue's thread; what then holds, on the owner's.
    void post(Task work, std::shared_ptr<Completions> completions,
              std::function<void(std::exception_ptr)> then);
    // Returns once every task posted so far has run (never from a task of this queue).
    void waitIdle();

private:
    struct State;
    std::shared_ptr<State> m_state; // shared with the thread
};

} // namespace vorn
