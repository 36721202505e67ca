#include "manual_animation_driver.h"
#include "views/common/loop_phase.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// The test's own animation clock for as long as it lives.
class InstalledAnimationDriver : public ManualAnimationDriver {
public:
    InstalledAnimationDriver() { install(); }
    ~InstalledAnimationDriver() override { uninstall(); }
};
} // namespace

TEST(LoopPhase, RunsFromItsRestPhaseAndParksThere)
{
    InstalledAnimationDriver clock;
    LoopPhase loop;
    loop.setPeriod(1350);
    loop.setRestPhase(0.18);
    EXPECT_DOUBLE_EQ(loop.phase(), 0.18);
    EXPECT_FALSE(loop.hasTicker()) << "no ticker until it first runs";

    loop.setRunning(true);
    clock.advanceBy(675);
    EXPECT_NEAR(loop.phase(), 0.68, 1e-3);
    clock.advanceBy(1350);
    EXPECT_NEAR(loop.phase(), 0.68, 1e-3) << "repeats";
    clock.advanceBy(500);
    EXPECT_NEAR(loop.phase(), 0.68 + 500.0 / 1350 - 1, 1e-3) << "wraps to 0";

    QSignalSpy phase(&loop, &LoopPhase::phaseChanged);
    loop.setRunning(false);
    EXPECT_DOUBLE_EQ(loop.phase(), 0.18);
    EXPECT_EQ(phase.count(), 1);
    clock.advanceBy(100);
    EXPECT_DOUBLE_EQ(loop.phase(), 0.18) << "parked";

    loop.setRunning(true);
    clock.advanceBy(135);
    EXPECT_NEAR(loop.phase(), 0.28, 1e-3) << "restarts from where it was parked";
}
