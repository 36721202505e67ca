#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A value that arrives later, shared by every copy: any number of coroutines may co_await it
// and the first resolve() wins. Waiters resume synchronously inside resolve(), in the order
// they began waiting, so callbacks from timers and sources can hand results to coroutines
// without a round trip through the event loop.
template<typename T>
class Deferred {
public:
    Deferred() : m_state(std::make_shared<State>()) {}

    bool isResolved() const { return m_state->value.has_value(); }

    // Later calls are ignored.
    void resolve(T value) const
    {
        const std::shared_ptr<State> state = m_state; // a waiter may drop the last other copy
        if (state->value)
            return;
        state->value.emplace(std::move(value));
        std::vector<std::coroutine_handle<>> waiters;
        waiters.swap(state->waiters);
        for (std::coroutine_handle<> waiter : waiters)
            waiter.resume();
    }

    bool operator==(const Deferred &other) const { return m_state == other.m_state; }

    auto operator co_await() const noexcept
    {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const noexcept { return state->value.has_value(); }
            void await_suspend(std::coroutine_handle<> waiter) { state->waiters.push_back(waiter); }
            T await_resume() const { return *state->value; }
        };
        return Awaiter{m_state};
    }

private:
    struct State {
        std::optional<T> value;
        std::vector<std::coroutine_handle<>> waiters;
    };
    std::shared_ptr<State> m_state;
};
