#include "config/motion_policy.h"
#include "config/theme.h"
#include "utils/manual_app_timer.h"
#include "views/common/shimmer_appearance.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
class ShimmerAppearanceTest : public ::testing::Test {
protected:
    void SetUp() override { MotionPolicy::setOverride(false); }
    void TearDown() override
    {
        MotionPolicy::setOverride(std::nullopt);
        Theme::instance().setType(kDefaultThemeType);
    }

    std::unique_ptr<ShimmerAppearance> placed(int delay = 140)
    {
        auto a = std::make_unique<ShimmerAppearance>();
        a->setDelay(delay);
        a->componentComplete();
        return a;
    }

    ManualAppTimer timer; // before everything that schedules on it
};
} // namespace

TEST_F(ShimmerAppearanceTest, ShowsAfterTheDelayThenPulses)
{
    auto a = placed();
    EXPECT_TRUE(a->fades());
    timer.advance(139);
    EXPECT_FALSE(a->shown());
    EXPECT_FALSE(a->pulsing());
    timer.advance(1);
    EXPECT_TRUE(a->shown());
    EXPECT_TRUE(a->pulsing());
}

TEST_F(ShimmerAppearanceTest, ReplacedWithinTheDelayIsNeverShown)
{
    auto a = placed();
    timer.advance(100);
    a.reset();
    EXPECT_EQ(timer.pendingCount(), 0);
    timer.advance(100);
}

TEST_F(ShimmerAppearanceTest, NoDelayOrReducedMotionShowsAtOnce)
{
    auto now = placed(0);
    EXPECT_TRUE(now->shown());
    EXPECT_TRUE(now->pulsing());
    EXPECT_FALSE(now->fades());

    MotionPolicy::setOverride(true);
    auto still = placed();
    EXPECT_TRUE(still->shown());
    EXPECT_FALSE(still->pulsing());
    EXPECT_FALSE(now->pulsing()) << "reduced motion stops a running pulse";
    MotionPolicy::setOverride(false);
    EXPECT_TRUE(still->pulsing()) << "already visible: it pulses without waiting again";
    EXPECT_EQ(timer.pendingCount(), 0);
}

TEST_F(ShimmerAppearanceTest, ReducedMotionDuringTheWaitShowsAtOnce)
{
    auto a = placed();
    timer.advance(50);
    MotionPolicy::setOverride(true);
    EXPECT_TRUE(a->shown());
    EXPECT_EQ(timer.pendingCount(), 0);
}

TEST_F(ShimmerAppearanceTest, ThemeChangeOrNewDelayStartsTheWaitAgain)
{
    auto a = placed();
    timer.advance(100);
    Theme::instance().setName(QStringLiteral("classicLight"));
    timer.advance(100);
    EXPECT_FALSE(a->shown());
    timer.advance(40);
    EXPECT_TRUE(a->shown());

    auto b = placed();
    timer.advance(100);
    b->setDelay(300);
    timer.advance(299);
    EXPECT_FALSE(b->shown());
    timer.advance(1);
    EXPECT_TRUE(b->shown());
    // Once pulsing, a theme change restarts nothing.
    Theme::instance().setName(QStringLiteral("emeraldDark"));
    EXPECT_TRUE(b->shown());
    EXPECT_EQ(timer.pendingCount(), 0);
}
