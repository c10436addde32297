#include "store/TaskQueue.h"

#include <deque>
#include <system_error>
#include <utility>

#if !defined(__GLIBCXX__) || defined(_GLIBCXX_HAS_GTHREADS)
#include <condition_variable>
#include <mutex>
#include <thread>
#define VORN_QUEUE_THREAD 1
#endif

namespace vorn {

struct TaskQueue::State {
#if defined(VORN_QUEUE_THREAD)
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Task> tasks;
    bool running = false; // a task is being run
    bool stopping = false;
    std::thread thread;

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stopping || !tasks.empty(); });
            if (tasks.empty())
                return;
            Task task = std::move(tasks.front());
            tasks.pop_front();
            running = true;
            lock.unlock();
            task();
            // What the task holds goes here, on this thread, not with the next task's lock held.
            task = nullptr;
            lock.lock();
            running = false;
            changed.notify_all();
        }
    }
#endif
};

TaskQueue::TaskQueue() : m_state(std::make_shared<State>()) {}

TaskQueue::~TaskQueue() {
#if defined(VORN_QUEUE_THREAD)
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
        m_state->changed.notify_all();
    }
    if (m_state->thread.joinable()) {
        // The last owner may be a task of this queue (through what it holds): the thread then ends
        // by itself once it has seen the stop.
        if (m_state->thread.get_id() == std::this_thread::get_id())
            m_state->thread.detach();
        else
            m_state->thread.join();
    }
#endif
}

void TaskQueue::post(Task task) {
#if defined(VORN_QUEUE_THREAD)
    {
        std::lock_guard lock(m_state->mutex);
        bool started = m_state->thread.joinable();
        if (!started) {
            try {
                m_state->thread = std::thread([state = m_state] { state->run(); });
                started = true;
            } catch (const std::system_error&) {
                // No thread to be had: the work is done here, as without threads.
            }
        }
        if (started) {
            m_state->tasks.push_back(std::move(task));
            m_state->changed.notify_all();
            return;
        }
    }
    task();
#else
    task();
#endif
}

void TaskQueue::post(Task work, std::shared_ptr<Completions> completions,
                     std::function<void(std::exception_ptr)> then) {
    completions->expect();
    post([work = std::move(work), completions = std::move(completions), then = std::move(then)]() mutable {
        std::exception_ptr error;
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        work = nullptr;
        // The error goes along: it is let go of where it is taken, not here, racing its reader.
        completions->postExpected(
            [then = std::exchange(then, nullptr), error = std::move(error)] { then(error); });
    });
}

void TaskQueue::waitIdle() {
#if defined(VORN_QUEUE_THREAD)
    std::unique_lock lock(m_state->mutex);
    m_state->changed.wait(lock, [this] { return m_state->tasks.empty() && !m_state->running; });
#endif
}

} // namespace vorn
