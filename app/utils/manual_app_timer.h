#pragma once

#include "korvel_app_export.h"
#include "utils/app_timer.h"

#include <QDateTime>
#include <map>
#include <utility>

// Virtual time for tests. While it lives it is AppTimer::current() and AppClock's "now"
// (which starts at `start` and moves only with advance()); both are restored when it goes.
// Declare it before the objects that schedule on it, so they are destroyed first.
class KORVEL_APP_EXPORT ManualAppTimer final : public AppTimer {
public:
    explicit ManualAppTimer(QDateTime start = QDateTime(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC));
    ~ManualAppTimer() override;
    ManualAppTimer(const ManualAppTimer &) = delete;
    ManualAppTimer &operator=(const ManualAppTimer &) = delete;

    Id schedule(int delayMs, Callback callback) override;
    Id scheduleRepeating(int intervalMs, Callback callback) override;
    void cancel(Id id) override;

    // Moves time forward by ms, running every callback that falls due on the way in order of
    // due time (ties in the order they were scheduled), with "now" at each one's due time;
    // callbacks scheduled meanwhile run too when they fall due within the step.
    void advance(qint64 ms);
    // Runs what is due now without moving time (callbacks scheduled with delay 0).
    void runDue() { advance(0); }

    qint64 elapsedMs() const { return m_elapsedMs; }
    QDateTime now() const { return m_start.addMSecs(m_elapsedMs); }
    // Scheduled callbacks that have not fired (or keep repeating) and were not cancelled.
    int pendingCount() const { return static_cast<int>(m_entries.size()); }
    // Milliseconds until the next callback falls due; -1 when none is scheduled.
    qint64 msUntilNext() const;

private:
    struct Entry {
        qint64 dueMs;
        qint64 intervalMs; // 0 for a one-shot
        Callback callback;
    };
    Id add(int delayMs, int intervalMs, Callback callback);

    QDateTime m_start;
    qint64 m_elapsedMs = 0;
    Id m_nextId = 1;
    // Key: due time, then a sequence number that keeps scheduling order among equal times.
    std::map<std::pair<qint64, quint64>, Id> m_queue;
    std::map<Id, Entry> m_entries;
    quint64 m_sequence = 0;
};
