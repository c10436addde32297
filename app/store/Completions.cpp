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
    struct Entry {
        Work work;
        bool expected = false;
    };
    std::deque<Entry> queue;
    std::size_t expected = 0; // announced and not yet run
    Wake wake;
    bool woken = false; // a wake-up is on its way and the owner has not run yet
};

Completions::Completions() : m_state(std::make_unique<State>()) {}

Completions::~Completions() = default;

void Completions::post(Work work) {
    push(std::move(work), false);
}

void Completions::expect() {
    std::unique_lock lock(m_state->mutex);
    ++m_state->expected;
}

void Completions::postExpected(Work work) {
    push(std::move(work), true);
}

void Completions::push(Work work, bool expected) {
    std::unique_lock lock(m_state->mutex);
    m_state->queue.push_back(State::Entry{std::move(work), expected});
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
            State::Entry& next = m_state->queue.front();
            work = std::move(next.work);
            if (next.expected)
                --m_state->expected;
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

void Completions::runUntilSettled() {
    for (;;) {
        run();
        std::unique_lock lock(m_state->mutex);
        if (m_state->expected == 0 && m_state->queue.empty())
            return;
#if defined(VORN_COMPLETION_LOCK)
        m_state->posted.wait(lock, [this] { return !m_state->queue.empty(); });
#endif
    }
}

} // namespace vorn
