#include "utils/wall_clock_second_ticker.h"

#include "utils/app_clock.h"

#include <algorithm>

namespace {
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
} // namespace

WallClockSecondTicker::WallClockSecondTicker(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &WallClockSecondTicker::tick);
    m_value = floorDiv(AppClock::nowMs(), 1000);
}

int WallClockSecondTicker::addListener(Listener listener)
{
    const int handle = m_nextHandle++;
    m_listeners.insert(handle, std::move(listener));
    if (m_listeners.size() == 1) {
        m_value = floorDiv(AppClock::nowMs(), 1000);
        scheduleNext();
    }
    return handle;
}

void WallClockSecondTicker::removeListener(int handle)
{
    if (!m_listeners.remove(handle))
        return;
    if (m_listeners.isEmpty())
        m_timer.stop();
}

void WallClockSecondTicker::scheduleNext()
{
    m_timer.stop();
    if (m_listeners.isEmpty())
        return;
    const qint64 nowMs = AppClock::nowMs();
    const qint64 intoSecond = nowMs - floorDiv(nowMs, 1000) * 1000;
    // Within the last 50 ms of a second the tick comes just after the boundary.
    m_timer.start(int(std::clamp<qint64>(1000 - intoSecond, 50, 1000)));
}

void WallClockSecondTicker::tick()
{
    if (m_listeners.isEmpty())
        return;
    const qint64 second = floorDiv(AppClock::nowMs(), 1000);
    if (second != m_value) {
        m_value = second;
        // A listener may remove itself (or others) while being notified.
        const auto listeners = m_listeners;
        for (const auto &listener : listeners)
            listener();
        emit valueChanged(m_value);
    }
    scheduleNext();
}
