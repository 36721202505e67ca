#include "config/motion_policy.h"
#include "utils/manual_app_timer.h"
#include "views/common/hover_floating_actions_model.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
class HoverActionsTest : public ::testing::Test {
protected:
    void SetUp() override { MotionPolicy::setOverride(false); }
    void TearDown() override { MotionPolicy::setOverride(std::nullopt); }

    // Shown: the bar is visible and in the overlay; fading: in the overlay, not visible.
    void expectState(bool visible, bool mounted, const char *when)
    {
        EXPECT_EQ(host->barVisible(), visible) << when;
        EXPECT_EQ(host->barMounted(), mounted) << when;
    }

    ManualAppTimer timer;
    std::unique_ptr<HoverFloatingActionsModel> host = std::make_unique<HoverFloatingActionsModel>();
};

TEST_F(HoverActionsTest, LeavingFadesAfter55msAndUnmounts220msLater)
{
    expectState(false, false, "at rest");
    host->setRowHovered(true);
    expectState(true, true, "hovered");
    EXPECT_TRUE(host->hovered());
    host->setRowHovered(false);
    timer.advance(54);
    expectState(true, true, "within the grace period");
    timer.advance(1);
    expectState(false, true, "fading");
    EXPECT_FALSE(host->hovered());
    timer.advance(219);
    expectState(false, true, "still fading");
    timer.advance(1);
    expectState(false, false, "gone");
    EXPECT_EQ(timer.pendingCount(), 0);
}

TEST_F(HoverActionsTest, MovingOntoTheBarOrBackKeepsItShown)
{
    host->setRowHovered(true);
    host->setRowHovered(false);
    timer.advance(40);
    host->setBarHovered(true);
    timer.advance(1'000);
    expectState(true, true, "the pointer reached the bar in time");

    // Fading, then the pointer comes back: shown again, and the unmount is called off.
    host->setBarHovered(false);
    timer.advance(100);
    expectState(false, true, "fading");
    host->setRowHovered(true);
    expectState(true, true, "back");
    timer.advance(1'000);
    expectState(true, true, "stays");
}

TEST_F(HoverActionsTest, ReducedMotionUnmountsWithTheFade)
{
    MotionPolicy::setOverride(true);
    EXPECT_EQ(HoverFloatingActionsModel::animationMs(), 0);
    host->setRowHovered(true);
    host->setRowHovered(false);
    timer.advance(55);
    expectState(false, false, "no fade to wait for");
}

TEST_F(HoverActionsTest, ScrollingHidesAnUnlockedBar)
{
    const struct {
        double from, to;
        bool locked;
        bool shown;
    } cases[] = {
        {0, 3, false, false}, {0, 2, false, true}, {0, -3, false, false}, {0, -2, false, true},
        {100, 102, false, true}, {100, 103, false, false}, // measured from where watching began
        {0, 300, true, true},
    };
    for (const auto &c : cases) {
        host = std::make_unique<HoverFloatingActionsModel>();
        host->setScrollOffset(c.from);
        host->setRowHovered(true);
        if (c.locked)
            host->setLock(true);
        EXPECT_TRUE(host->watchingScroll());
        host->setScrollOffset(c.to);
        expectState(c.shown, c.shown, "after the scroll");
        EXPECT_EQ(host->rowHovered(), c.shown) << c.from << " -> " << c.to;
    }
}

TEST_F(HoverActionsTest, ALockKeepsTheBarUntilReleased)
{
    host->setRowHovered(true);
    host->setLock(true); // a menu opened from the bar
    host->setRowHovered(false);
    host->setScrollOffset(400);
    timer.advance(5'000);
    expectState(true, true, "locked");

    host->setLock(false);
    timer.advance(54);
    expectState(true, true, "the usual grace period");
    timer.advance(1);
    expectState(false, true, "fading");

    host->setLock(false);
    host->setLock(false);
    EXPECT_EQ(host->lockCount(), 0) << "never below zero";
}

TEST_F(HoverActionsTest, ALockShowsTheBarWithoutHover)
{
    host->setLock(true);
    expectState(true, true, "locked");
    host->setLock(true);
    host->setLock(false);
    timer.advance(1'000);
    expectState(true, true, "one lock still held");
}

TEST_F(HoverActionsTest, ANewItemResetsTheBarAtOnce)
{
    host->setItemKey(QStringLiteral("1001"));
    host->setRowHovered(true);
    host->setLock(true);
    host->setItemKey(QStringLiteral("1002"));
    expectState(false, false, "reused for another item");
    EXPECT_EQ(host->lockCount(), 0);
    EXPECT_FALSE(host->rowHovered());
    EXPECT_EQ(timer.pendingCount(), 0);
}

TEST_F(HoverActionsTest, AnInactivePageDropsTheBar)
{
    host->setRowHovered(true);
    host->setAnimationsAllowed(false);
    expectState(false, false, "page left");
    EXPECT_FALSE(host->rowHovered());
    host->setRowHovered(true);
    expectState(false, false, "no bar on an inactive page");
}

TEST_F(HoverActionsTest, MobileWindowsTrackNoHover)
{
    host->setWindowWidth(390);
    host->setWindowHeight(844);
    EXPECT_FALSE(host->hoverTracking());
    host->setRowHovered(true);
    expectState(false, false, "mobile");

    host->setWindowWidth(1280);
    host->setRowHovered(true);
    expectState(true, true, "desktop");
    host->setWindowWidth(600); // the window narrowed under the pointer
    EXPECT_FALSE(host->rowHovered());
    timer.advance(55 + 220);
    expectState(false, false, "faded out");

    host->setEnabled(false);
    host->setWindowWidth(1280);
    host->setRowHovered(true);
    expectState(false, false, "disabled");
}

TEST_F(HoverActionsTest, DisposalCancelsTheTimers)
{
    host->setRowHovered(true);
    host->setRowHovered(false);
    ASSERT_EQ(timer.pendingCount(), 1);
    host.reset();
    EXPECT_EQ(timer.pendingCount(), 0);
}

TEST_F(HoverActionsTest, BarPlacement)
{
    const struct {
        const char *name;
        QRectF row;
        QSizeF overlay;
        QRectF viewport;
        bool shown;
        double top, right, maxWidth;
    } cases[] = {
        {"a row in a list", {300, 200, 700, 60}, {1280, 800}, {300, 100, 700, 600}, true, 192, 294, 684},
        {"first row: 2 inside the list's top", {300, 100, 700, 60}, {1280, 800}, {300, 100, 700, 600}, true, 102, 294, 684},
        {"last row: 36 above the list's bottom", {300, 690, 700, 10}, {1280, 800}, {300, 100, 700, 600}, true, 664, 294, 684},
        {"no scrollable", {0, 0, 500, 40}, {500, 300}, {}, true, 4, 14, 478},
        {"no scrollable, low", {0, 290, 500, 40}, {500, 300}, {}, true, 262, 14, 478},
        {"narrow window", {0, 100, 100, 40}, {100, 400}, {0, 0, 100, 400}, true, 92, 8, 96},
        {"collapsed row", {0, 100, 0, 0}, {100, 400}, {}, false, 0, 0, 0},
    };
    for (const auto &c : cases) {
        const auto p = HoverFloatingActionsModel::place(c.row, c.overlay, c.viewport);
        EXPECT_EQ(p.shown, c.shown) << c.name;
        EXPECT_DOUBLE_EQ(p.top, c.top) << c.name;
        EXPECT_DOUBLE_EQ(p.right, c.right) << c.name;
        EXPECT_DOUBLE_EQ(p.maxWidth, c.maxWidth) << c.name;
    }
}
} // namespace
