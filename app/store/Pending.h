#pragma once

#include "store/Completions.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace vorn {

// The result of an asynchronous store operation, to be had on the thread that owns the store:
// co_await it in a coroutine (it resumes the coroutine on that thread once the work is done), ask
// for it with get() (which waits, running the store's completions meanwhile), or be told with
// onDone(). An error of the operation is thrown where the result is taken. Copies share one result.
template <class T> class Pending {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

    struct State {
        std::shared_ptr<Completions> completions;
        bool done = false;
        std::optional<Stored> value;
        std::exception_ptr error;
        std::vector<std::function<void()>> waiting;

        void finish() {
            done = true;
            // Taken first: a waiter may drop the last copy of this result.
            auto waiters = std::move(waiting);
            waiting.clear();
            for (auto& waiter : waiters)
                waiter();
        }
    };

public:
    // A result still to come; the store's completions resolve it.
    explicit Pending(std::shared_ptr<Completions> completions) : m_state(std::make_shared<State>()) {
        m_state->completions = std::move(completions);
    }

    // A result known already.
    template <class... Value> static Pending ready(Value&&... value) {
        Pending pending(nullptr);
        pending.resolve(std::forward<Value>(value)...);
        return pending;
    }
    static Pending failed(std::exception_ptr error) {
        Pending pending(nullptr);
        pending.fail(std::move(error));
        return pending;
    }

    // On the owner thread.
    template <class... Value> void resolve(Value&&... value) {
        if (m_state->done)
            return;
        if constexpr (std::is_void_v<T>)
            m_state->value.emplace(true);
        else
            m_state->value.emplace(std::forward<Value>(value)...);
        m_state->finish();
    }
    void fail(std::exception_ptr error) {
        if (m_state->done)
            return;
        m_state->error = std::move(error);
        m_state->finish();
    }

    bool isDone() const { return m_state->done; }
    std::exception_ptr error() const { return m_state->error; }

    // Runs then once the result is there (at once when it is).
    void onDone(std::function<void()> then) const {
        if (m_state->done)
            then();
        else
            m_state->waiting.push_back(std::move(then));
    }

    // Waits for the result on the owner thread.
    T get() const {
        if (!m_state->done && m_state->completions) {
            auto state = m_state;
            m_state->completions->runUntil([state] { return state->done; });
        }
        return take();
    }

    bool await_ready() const noexcept { return m_state->done; }
    void await_suspend(std::coroutine_handle<> caller) const {
        m_state->waiting.push_back([caller] { caller.resume(); });
    }
    T await_resume() const { return take(); }

private:
    T take() const {
        if (!m_state->done)
            throw std::logic_error("The result of a store operation was taken before it was there.");
        if (m_state->error)
            std::rethrow_exception(m_state->error);
        if constexpr (!std::is_void_v<T>)
            return *m_state->value;
    }

    std::shared_ptr<State> m_state;
};

} // namespace vorn
