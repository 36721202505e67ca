#pragma once

#include <QCoroTask>
#include <memory>
#include <optional>

// Starts a task; its result lands in the returned slot when it ends (time in these tests moves
// only with ManualAppTimer, so the task resumes inside advance()).
template<typename T>
std::shared_ptr<std::optional<T>> startChatTask(QCoro::Task<T> task)
{
    auto out = std::make_shared<std::optional<T>>();
    [](QCoro::Task<T> t, std::shared_ptr<std::optional<T>> o) -> QCoro::Task<void> { *o = co_await std::move(t); }(
        std::move(task), out);
    return out;
}

inline std::shared_ptr<bool> startChatTask(QCoro::Task<void> task)
{
    auto done = std::make_shared<bool>(false);
    [](QCoro::Task<void> t, std::shared_ptr<bool> d) -> QCoro::Task<void> {
        co_await std::move(t);
        *d = true;
    }(std::move(task), done);
    return done;
}
