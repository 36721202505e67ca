#pragma once

#include "main/host_channel.h"
#include "services/input_channel.h"
#include "utils/manual_app_timer.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QStringList>
#include <functional>
#include <optional>

// Runs a task to its end: virtual time moves in small steps and the event loop turns, so
// timer waits and background workers both complete. Fails (none) only after 10 s of real time.
template<typename T>
std::optional<T> runInputTask(QCoro::Task<T> task, ManualAppTimer &timer)
{
    std::optional<T> result;
    bool done = false;
    auto wrapper = [](QCoro::Task<T> inner, std::optional<T> *out, bool *finished) -> QCoro::Task<void> {
        *out = co_await std::move(inner);
        *finished = true;
    }(std::move(task), &result, &done);
    QElapsedTimer real;
    real.start();
    while (!done && real.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!done)
            timer.advance(5);
    }
    return result;
}

inline bool runInputVoid(QCoro::Task<void> task, ManualAppTimer &timer)
{
    auto flagged = [](QCoro::Task<void> inner) -> QCoro::Task<bool> {
        co_await std::move(inner);
        co_return true;
    }(std::move(task));
    return runInputTask(std::move(flagged), timer).value_or(false);
}

// Answers the app's calls on one host channel from a script and records them as
// "method arguments" lines. Detaches when it goes.
class ScriptedHostChannel {
public:
    using Script = std::function<MethodResult(const QString &method, const QVariant &arguments)>;
    enum class Which { input, native };

    explicit ScriptedHostChannel(Which which, Script script = {}) : m_which(which), script(std::move(script))
    {
        auto caller = [this](QString method, QVariant arguments) -> QCoro::Task<MethodResult> {
            calls.append(method);
            lastArguments = arguments;
            co_return this->script ? this->script(method, arguments) : MethodResult::notImplemented();
        };
        if (m_which == Which::input)
            InputChannel::setCaller(caller);
        else
            HostChannel::setCaller(caller);
    }
    ~ScriptedHostChannel()
    {
        if (m_which == Which::input)
            InputChannel::setCaller({});
        else
            HostChannel::setCaller({});
    }

    Which m_which;
    Script script;
    QStringList calls;
    QVariant lastArguments;
};
