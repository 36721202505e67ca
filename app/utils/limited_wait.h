#pragma once

#include "utils/app_timer.h"
#include "utils/deferred.h"

#include <QCoroTask>
#include <optional>
#include <utility>

// Runs a task to its end and hands its result to the returned value, so several waiters (and
// waits with a limit) can share it. The task goes on even when nobody waits any more.
template<typename T>
Deferred<T> shareTask(QCoro::Task<T> task)
{
    Deferred<T> result;
    auto run = [](QCoro::Task<T> task, Deferred<T> result) -> QCoro::Task<void> {
        T value = co_await std::move(task);
        result.resolve(std::move(value));
    };
    run(std::move(task), result);
    return result;
}

inline Deferred<bool> shareTask(QCoro::Task<void> task)
{
    Deferred<bool> result;
    auto run = [](QCoro::Task<void> task, Deferred<bool> result) -> QCoro::Task<void> {
        co_await std::move(task);
        result.resolve(true);
    };
    run(std::move(task), result);
    return result;
}

// The value, or none when it has not arrived within limitMs on the timer. Running out of time
// cancels nothing: the work behind the value goes on.
template<typename T>
QCoro::Task<std::optional<T>> waitWithin(Deferred<T> value, int limitMs, AppTimer &timer)
{
    if (value.isResolved())
        co_return std::optional<T>(co_await value);
    Deferred<std::optional<T>> outcome;
    auto forward = [](Deferred<T> value, Deferred<std::optional<T>> outcome) -> QCoro::Task<void> {
        T arrived = co_await value;
        outcome.resolve(std::optional<T>(std::move(arrived)));
    };
    forward(value, outcome);
    const AppTimer::Id limit = timer.schedule(limitMs, [outcome] { outcome.resolve(std::nullopt); });
    std::optional<T> result = co_await outcome;
    timer.cancel(limit);
    co_return result;
}
