#include "services/screen_keep_alive_service.h"

#include "main/host_channel.h"

#include <QDebug>

ScreenKeepAliveService &ScreenKeepAliveService::instance()
{
    static ScreenKeepAliveService service;
    return service;
}

void ScreenKeepAliveService::enable()
{
    ++m_count;
    scheduleKeepScreenOn();
}

void ScreenKeepAliveService::disable()
{
    if (m_count > 0)
        --m_count;
    scheduleKeepScreenOn();
}

void ScreenKeepAliveService::reset()
{
    m_count = 0;
    scheduleKeepScreenOn(true);
}

QCoro::Task<void> ScreenKeepAliveService::scheduleKeepScreenOn(bool force)
{
    const Deferred<bool> previous = m_tail;
    const Deferred<bool> step;
    m_tail = step;
    co_await previous;
    // The count is read when the step runs, so a burst collapses into the state it ends in.
    const bool desired = m_count > 0;
    if (force || desired != m_applied) {
        m_applied = desired;
        co_await applyKeepScreenOn(desired);
    }
    step.resolve(true);
}

QCoro::Task<void> ScreenKeepAliveService::applyKeepScreenOn(bool enable)
{
    const QVariantMap arguments{{QStringLiteral("enable"), enable}};
    const MethodResult result = co_await HostChannel::call(QStringLiteral("setKeepScreenOn"), arguments);
    if (result.isError() || result.isNotImplemented()) {
        const QString reason = result.isError() ? result.errorCode() + QStringLiteral(" ") + result.errorMessage()
                                                : QStringLiteral("not implemented");
        qDebug().noquote() << QStringLiteral("[ScreenKeepAliveService] Error applying desktop keepScreenOn: ") + reason;
    }
}
