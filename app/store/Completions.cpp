#include "store/Completions.h"

#include <deque>
#include <mutex>

#if !defined(__GLIBCXX__) || defined(_GLIBCXX_HAS_GTHREADS)
#include <condition_variable>
#define VORN_COMPLETION_LOCK 1
#endif

namespace vorn {

namespace {
#if !defined(VORN_COMPLETION_LOCK)
// Without threads, work runs where it is posted: nothing is ever waited for.
struct NoMutex {
    void lock() {}
    void unlock() {}
};
#endif
} // namespace

struct Completions::State {
#if defined(VORN_COMPLETION_LOCK)
    std::mutex mutex;
    std::condition_variable posted;
#else
    NoMutex mutex;
#endif
    std::deque<Work> queue;
    Wake wake;
    bool woken = false; // a wake-up is on its way and the owner has not run yet
};

Completions::Completions() : m_state(std::make_unique<State>()) {}

Completions::~Completions() = default;

void Completions::post(Work work) {
    std::unique_lock lock(m_state->mutex);
    m_state->queue.push_back(std::move(work));
    if (m_state->wake && !m_state->woken) {
        m_state->woken = true;
        // Under the lock, so that the wake-up cannot be removed (its target gone) while it runs.
        m_state->wake();
    }
#if defined(VORN_COMPLETION_LOCK)
    m_state->posted.notify_all();
#endif
}

void Completions::setWake(Wake wake) {
    std::unique_lock lock(m_state->mutex);
    m_state->wake = std::move(wake);
    m_state->woken = false;
    if (m_state->wake && !m_state->queue.empty()) {
        m_state->woken = true;
        m_state->wake();
    }
}

void Completions::run() {
    for (;;) {
        Work work;
        {
            std::unique_lock lock(m_state->mutex);
            m_state->woken = false;
            if (m_state->queue.empty())
                return;
            work = std::move(m_state->queue.front());
            m_state->queue.pop_front();
        }
        work();
    }
}

void Completions::runUntil(const std::function<bool()>& done) {
    for (;;) {
        run();
        if (done())
            return;
#if defined(VORN_COMPLETION_LOCK)
        std::unique_lock lock(m_state->mutex);
        m_state->posted.wait(lock, [this] { return !m_state->queue.empty(); });
#else
        return; // nothing can come in
#endif
    }
}

} // namespace vorn
