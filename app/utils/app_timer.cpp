#include "utils/app_timer.h"

#include "utils/deferred.h"

#include <QTimer>
#include <algorithm>

namespace {
AppTimer *&overrideTimer()
{
    static AppTimer *timer = nullptr;
    return timer;
}
} // namespace

QCoro::Task<void> AppTimer::wait(int delayMs)
{
    Deferred<bool> fired;
    schedule(delayMs, [fired] { fired.resolve(true); });
    co_await fired;
}

AppTimer &AppTimer::current()
{
    if (AppTimer *timer = overrideTimer())
        return *timer;
    // Never destroyed: timers may still be cancelled while statics are torn down.
    static SystemAppTimer *system = new SystemAppTimer;
    return *system;
}

void AppTimer::setOverride(AppTimer *timer)
{
    overrideTimer() = timer;
}

SystemAppTimer::SystemAppTimer() = default;

SystemAppTimer::~SystemAppTimer()
{
    // m_owner deletes the timers; none of them fires any more.
    m_timers.clear();
}

AppTimer::Id SystemAppTimer::schedule(int delayMs, Callback callback)
{
    return start(delayMs, false, std::move(callback));
}

AppTimer::Id SystemAppTimer::scheduleRepeating(int intervalMs, Callback callback)
{
    return start(intervalMs, true, std::move(callback));
}

AppTimer::Id SystemAppTimer::start(int delayMs, bool repeating, Callback callback)
{
    const Id id = m_nextId++;
    auto *timer = new QTimer(&m_owner);
    // The default coarse timer may be 5 % late; these delays are the protocol's numbers.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeating);
    timer->setInterval(std::max(0, delayMs));
    QObject::connect(timer, &QTimer::timeout, &m_owner, [this, id, repeating, callback = std::move(callback)] {
        if (!m_timers.contains(id))
            return;
        if (!repeating) {
            m_timers.take(id)->deleteLater();
            callback(); // the entry is gone, so the callback may be destroyed with the timer later
            return;
        }
        const Callback copy = callback; // the callback may cancel its own timer
        copy();
    });
    m_timers.insert(id, timer);
    timer->start();
    return id;
}

void SystemAppTimer::cancel(Id id)
{
    if (QTimer *timer = m_timers.take(id)) {
        timer->stop();
        timer->deleteLater(); // it may be the one whose callback is running
    }
}
