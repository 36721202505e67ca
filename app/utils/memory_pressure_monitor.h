#pragma once

#include "korvel_app_export.h"
#include "utils/app_timer.h"

#include <QByteArray>
#include <QObject>
#include <functional>
#include <optional>

// How much memory the system has left for programs.
struct MemoryStatus {
    qint64 availableBytes = 0;
    qint64 totalBytes = 0;
};

// The desktop's stand-in for a mobile system's memory warning: checks the system's available
// memory every 30 seconds and reports pressure once each time it falls low (it must rise above
// the threshold again before the next report), so caches are dropped when it matters and not
// every half minute.
class KORVEL_APP_EXPORT MemoryPressureMonitor : public QObject {
    Q_OBJECT
public:
    using Reader = std::function<std::optional<MemoryStatus>()>;
    static constexpr int kCheckIntervalMs = 30000;
    // Low: under 5 % of the total, or under 128 MiB whatever the total.
    static constexpr int kLowPercent = 5;
    static constexpr qint64 kLowFloorBytes = 128LL * 1024 * 1024;

    // reader none: the system's (readSystem); timer nullptr: AppTimer::current().
    explicit MemoryPressureMonitor(Reader reader = {}, AppTimer *timer = nullptr, QObject *parent = nullptr);
    ~MemoryPressureMonitor() override;

    void start();
    void stop();
    // One check now (also what the timer runs).
    void check();

    static bool isLow(const MemoryStatus &status);
    // "/proc/meminfo": MemAvailable and MemTotal (kB); none when either is missing or unreadable.
    static std::optional<MemoryStatus> parseMemInfo(const QByteArray &text);
    // /proc/meminfo on Linux, GlobalMemoryStatusEx on Windows; none elsewhere or on failure.
    static std::optional<MemoryStatus> readSystem();

signals:
    void pressure();

private:
    Reader m_reader;
    AppTimer *m_timer;
    AppTimer::Id m_timerId = 0;
    bool m_low = false;
};
