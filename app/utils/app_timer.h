#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <functional>

class QTimer;

// The seam every delay goes through: schedule a callback after a delay, cancel it. Code that
// waits takes an AppTimer (by default current()), so tests swap in ManualAppTimer and run
// exact and fast.
class KORVEL_APP_EXPORT AppTimer {
public:
    using Id = quint64; // never 0
    using Callback = std::function<void()>;

    virtual ~AppTimer() = default;

    // Runs the callback once, delayMs from now (a negative delay counts as 0).
    virtual Id schedule(int delayMs, Callback callback) = 0;
    // Runs the callback every intervalMs until cancelled.
    virtual Id scheduleRepeating(int intervalMs, Callback callback) = 0;
    // Unknown, fired or already cancelled ids are ignored; a callback may cancel itself.
    virtual void cancel(Id id) = 0;

    // Resumes the awaiting coroutine after the delay.
    QCoro::Task<void> wait(int delayMs);

    // The system timer, unless a test installed another.
    static AppTimer &current();
    // nullptr restores the system timer.
    static void setOverride(AppTimer *timer);
};

// The real timer: one precise QTimer per scheduled callback, on the calling thread's loop.
class KORVEL_APP_EXPORT SystemAppTimer final : public AppTimer {
public:
    SystemAppTimer();
    ~SystemAppTimer() override;

    Id schedule(int delayMs, Callback callback) override;
    Id scheduleRepeating(int intervalMs, Callback callback) override;
    void cancel(Id id) override;

private:
    Id start(int delayMs, bool repeating, Callback callback);

    QObject m_owner;
    QHash<Id, QTimer *> m_timers;
    Id m_nextId = 1;
};
