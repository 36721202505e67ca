#include "config/motion_policy.h"
#include "utils/manual_app_timer.h"
#include "views/common/staggered_entrance_controller.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
using SEC = StaggeredEntranceController;

class StaggeredEntranceTest : public ::testing::Test {
protected:
    void SetUp() override { MotionPolicy::setOverride(false); }
    void TearDown() override { MotionPolicy::setOverride(std::nullopt); }

    std::unique_ptr<SEC> item(int index, int cap = 4)
    {
        auto c = std::make_unique<SEC>();
        c->setIndex(index);
        c->setCap(cap);
        return c;
    }

    ManualAppTimer timer; // before everything that schedules on it
};
} // namespace

TEST(StaggeredEntrance, DelayGrowsByStepUpToTheCap)
{
    struct Case {
        int index, step, cap, delay;
    };
    const Case cases[] = {
        {0, 14, 4, 0}, {1, 14, 4, 14}, {4, 14, 4, 56}, {5, 14, 4, 56}, {11, 14, 12, 154},
        {40, 14, 12, 168}, {-3, 14, 4, 0}, {5, 14, 0, 0}, {5, 14, -2, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SEC::delayFor(c.index, c.step, c.cap), c.delay) << c.index << " cap " << c.cap;
}

TEST_F(StaggeredEntranceTest, StartsAfterItsDelay)
{
    auto sixth = item(5);
    sixth->place(0);
    EXPECT_TRUE(sixth->armed());
    timer.advance(55);
    EXPECT_FALSE(sixth->started());
    timer.advance(1);
    EXPECT_TRUE(sixth->started());

    auto first = item(0);
    first->place(0);
    EXPECT_TRUE(first->started()) << "no delay: at once";
    auto uncapped = item(3, 0);
    uncapped->place(0);
    EXPECT_TRUE(uncapped->started());
}

TEST_F(StaggeredEntranceTest, ScrolledListOrReducedMotionShowsPlainly)
{
    auto near = item(2);
    near->place(8);
    EXPECT_TRUE(near->armed());
    auto far = item(2);
    far->place(9);
    EXPECT_FALSE(far->armed());
    EXPECT_FALSE(far->started());

    MotionPolicy::setOverride(true);
    auto reduced = item(2);
    reduced->place(0);
    EXPECT_FALSE(reduced->armed());
    MotionPolicy::setOverride(false);
    reduced->place(0);
    EXPECT_FALSE(reduced->armed()) << "only the first placement decides";
}

TEST_F(StaggeredEntranceTest, DisposalCancelsThePendingStart)
{
    auto c = item(3);
    c->place(0);
    EXPECT_EQ(timer.pendingCount(), 1);
    c.reset();
    EXPECT_EQ(timer.pendingCount(), 0);
}
