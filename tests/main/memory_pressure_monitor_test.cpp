#include "utils/manual_app_timer.h"
#include "utils/memory_pressure_monitor.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kMonitorMiB = 1024 * 1024;

TEST(MemoryPressureMonitor, ReadsMemInfoAndJudgesLowMemory)
{
    const auto parsed = MemoryPressureMonitor::parseMemInfo("MemTotal:       16303412 kB\nMemFree:  100 kB\n"
                                                            "MemAvailable:    9436220 kB\nBuffers: 1 kB\n");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->totalBytes, 16303412LL * 1024);
    EXPECT_EQ(parsed->availableBytes, 9436220LL * 1024);
    // Kernels older than 3.14 have no MemAvailable; a broken number is no reading at all.
    EXPECT_FALSE(MemoryPressureMonitor::parseMemInfo("MemTotal: 100 kB\nMemFree: 50 kB\n"));
    EXPECT_FALSE(MemoryPressureMonitor::parseMemInfo("MemTotal: 100 kB\nMemAvailable: lots kB\n"));
    EXPECT_FALSE(MemoryPressureMonitor::parseMemInfo("MemTotal: 99999999999999999999 kB\nMemAvailable: 1 kB\n"));
    EXPECT_FALSE(MemoryPressureMonitor::parseMemInfo(""));

    struct MemoryLowCase {
        qint64 available, total;
        bool low;
    };
    const MemoryLowCase cases[] = {
        {8000 * kMonitorMiB, 16000 * kMonitorMiB, false},
        {801 * kMonitorMiB, 16000 * kMonitorMiB, false},
        {799 * kMonitorMiB, 16000 * kMonitorMiB, true},  // under 5 %
        {130 * kMonitorMiB, 1000 * kMonitorMiB, false},  // 13 %, above the floor
        {127 * kMonitorMiB, 1000 * kMonitorMiB, true},   // under the floor
        {0, 0, false},                     // nothing read
    };
    for (const MemoryLowCase &c : cases)
        EXPECT_EQ(MemoryPressureMonitor::isLow({c.available, c.total}), c.low) << c.available / kMonitorMiB << " of " << c.total / kMonitorMiB;
}

TEST(MemoryPressureMonitor, ReportsOnceEachTimeMemoryFallsLow)
{
    ManualAppTimer timer;
    std::optional<MemoryStatus> now = MemoryStatus{8000 * kMonitorMiB, 16000 * kMonitorMiB};
    MemoryPressureMonitor monitor([&] { return now; }, &timer);
    QSignalSpy pressure(&monitor, &MemoryPressureMonitor::pressure);
    monitor.start();
    timer.advance(MemoryPressureMonitor::kCheckIntervalMs - 1);
    now = MemoryStatus{100 * kMonitorMiB, 16000 * kMonitorMiB};
    EXPECT_EQ(pressure.count(), 0);
    timer.advance(1);
    EXPECT_EQ(pressure.count(), 1);
    timer.advance(3 * MemoryPressureMonitor::kCheckIntervalMs); // still low: no repeat
    now = std::nullopt;                                           // an unreadable moment changes nothing
    timer.advance(MemoryPressureMonitor::kCheckIntervalMs);
    EXPECT_EQ(pressure.count(), 1);
    now = MemoryStatus{4000 * kMonitorMiB, 16000 * kMonitorMiB};
    timer.advance(MemoryPressureMonitor::kCheckIntervalMs);
    now = MemoryStatus{100 * kMonitorMiB, 16000 * kMonitorMiB};
    timer.advance(MemoryPressureMonitor::kCheckIntervalMs);
    EXPECT_EQ(pressure.count(), 2);
    monitor.stop();
    now = MemoryStatus{4000 * kMonitorMiB, 16000 * kMonitorMiB};
    timer.advance(MemoryPressureMonitor::kCheckIntervalMs);
    now = MemoryStatus{100 * kMonitorMiB, 16000 * kMonitorMiB};
    timer.advance(MemoryPressureMonitor::kCheckIntervalMs);
    EXPECT_EQ(pressure.count(), 2);
}

} // namespace
