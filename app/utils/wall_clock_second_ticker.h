#pragma once

#include <QHash>
#include <QObject>
#include <QTimer>
#include <functional>

// One timer for every running clock on screen: notifies its listeners once per wall-clock
// second, and runs only while it has listeners.
class WallClockSecondTicker : public QObject {
    Q_OBJECT

public:
    using Listener = std::function<void()>;

    explicit WallClockSecondTicker(QObject *parent = nullptr);

    // The wall-clock second (seconds since the epoch) last notified, or of the last start.
    qint64 value() const { return m_value; }
    int listenerCount() const { return int(m_listeners.size()); }
    bool isRunning() const { return m_timer.isActive(); }
    // The delay the pending tick was scheduled with, or -1 when idle.
    int pendingDelayMs() const { return m_timer.isActive() ? m_timer.interval() : -1; }

    // Returns a handle for removeListener. The first listener starts the ticker.
    int addListener(Listener listener);
    // The last listener's removal stops it; an unknown handle changes nothing.
    void removeListener(int handle);

    // What the timer runs at each tick; tests drive it with the injected clock.
    void tick();

signals:
    void valueChanged(qint64 second);

private:
    void scheduleNext();

    QTimer m_timer;
    QHash<int, Listener> m_listeners;
    int m_nextHandle = 1;
    qint64 m_value = 0;
};
