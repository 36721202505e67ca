#include "config/motion_policy.h"
#include "views/common/app_swipe_back_model.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {
constexpr double kWidth = 400;
const QString kItem = QStringLiteral("mobile_dm_42");

class SwipeBackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MotionPolicy::setOverride(false);
        layout = makeLayout(true);
    }
    void TearDown() override { MotionPolicy::setOverride(std::nullopt); }

    // A layout created the way QML creates it, with or without a pane.
    std::unique_ptr<AppSwipeBackModel> makeLayout(bool withPane)
    {
        auto l = std::make_unique<AppSwipeBackModel>();
        l->classBegin();
        l->setWidth(kWidth);
        l->setHeight(800);
        l->setReturnItemId(kItem);
        if (withPane)
            l->setPane(true, QStringLiteral("dm:42"));
        l->componentComplete();
        QObject::connect(l.get(), &AppSwipeBackModel::dismissed, l.get(), [this, raw = l.get()] {
            ++dismissals;
            if (ownerRemovesPane)
                raw->setPane(false);
        });
        return l;
    }

    // Frames of 16 ms until the motion is over; returns how many ran.
    int settle(int maxFrames = 1'000)
    {
        int frames = 0;
        while (layout->animating() && frames < maxFrames) {
            layout->advance(16);
            ++frames;
        }
        return frames;
    }

    // A drag from x = 0 to a share of the width, released with a velocity.
    void swipe(double share, double velocity)
    {
        layout->dragStart(0);
        layout->dragUpdate(share * kWidth);
        layout->dragEnd(velocity);
    }

    SwipeBackReturnController &highlight() { return *layout->returnController(); }

    std::unique_ptr<AppSwipeBackModel> layout;
    int dismissals = 0;
    bool ownerRemovesPane = true;
};

TEST_F(SwipeBackTest, ReleaseDismissesWhenFastOrFarEnough)
{
    const struct {
        const char *name;
        double share, velocity;
        bool dismissed;
    } cases[] = {
        {"40 % slowly", 0.40, 0, true},
        {"30 % slowly", 0.30, 0, false},
        {"exactly 32 %", 0.32, 0, true},
        {"5 % with a 400 px/s flick", 0.05, 400, true},
        {"20 % slowly", 0.20, 0, false},
        {"20 % with a 500 px/s flick", 0.20, 500, true},
        {"20 % at exactly 380 px/s", 0.20, 380, false},
    };
    for (const auto &c : cases) {
        layout = makeLayout(true);
        dismissals = 0;
        swipe(c.share, c.velocity);
        EXPECT_FALSE(layout->dragging());
        settle();
        EXPECT_EQ(dismissals, c.dismissed ? 1 : 0) << c.name;
        EXPECT_EQ(layout->progress(), c.dismissed ? 1.0 : 0.0) << c.name;
    }
}

TEST_F(SwipeBackTest, TheDragFollowsThePointer)
{
    QSignalSpy focus(layout.get(), &AppSwipeBackModel::focusClearRequested);
    layout->dragStart(50);
    EXPECT_EQ(focus.count(), 1);
    layout->dragUpdate(150);
    EXPECT_DOUBLE_EQ(layout->progress(), 0.25);
    layout->dragUpdate(-500);
    EXPECT_EQ(layout->progress(), 0) << "held in [0, 1]";
    layout->dragUpdate(5'000);
    EXPECT_EQ(layout->progress(), 1);
    layout->dragCancel();
    settle();
    EXPECT_EQ(layout->progress(), 0);
    EXPECT_EQ(dismissals, 0);

    layout->setEnabled(false);
    layout->dragStart(0);
    EXPECT_FALSE(layout->dragging()) << "no gesture while disabled";
}

TEST_F(SwipeBackTest, ADismissalAlwaysStartsAtLeast085WidthsPerSecond)
{
    // The speed over the first hundredth of a millisecond.
    swipe(0.40, 0);
    layout->advance(0.01);
    EXPECT_NEAR((layout->progress() - 0.40) / 0.00001, 0.85, 0.02);

    layout = makeLayout(true);
    swipe(0.05, 8'000); // 20 widths per second are limited to 5.5
    layout->advance(0.01);
    EXPECT_NEAR((layout->progress() - 0.05) / 0.00001, 5.5, 0.02);
}

TEST_F(SwipeBackTest, ASlowRightwardFlingCarriesThePaneFurtherBeforeItReturns)
{
    swipe(0.10, 200); // below the fling threshold: springs back at +0.5 widths per second
    double furthest = 0;
    while (layout->animating()) {
        layout->advance(4);
        furthest = std::max(furthest, layout->progress());
    }
    EXPECT_GT(furthest, 0.10);
    EXPECT_EQ(layout->progress(), 0);
    EXPECT_EQ(dismissals, 0);
}

TEST_F(SwipeBackTest, TheReturnHighlightFollowsThePaneThenFades)
{
    layout->dragStart(0);
    EXPECT_EQ(highlight().activeId(), kItem);
    EXPECT_EQ(highlight().strength(), 1);
    layout->dragUpdate(0.5 * kWidth);
    EXPECT_NEAR(highlight().strength(), 0.925, 1e-9);
    layout->dragEnd(0);
    while (layout->springRunning())
        layout->advance(16);
    EXPECT_EQ(dismissals, 1);
    EXPECT_NEAR(highlight().strength(), 0.85, 0.001); // changes below 0.001 are not passed on

    // The owner removed the pane; the glow fades out over 240 ms along ease-out cubic.
    EXPECT_FALSE(layout->hasPane());
    layout->advance(120);
    EXPECT_GT(highlight().strength(), 0.0);
    EXPECT_LT(highlight().strength(), 0.85 * 0.2) << "ease-out: most of the fade is done by half time";
    layout->advance(120);
    EXPECT_EQ(highlight().activeId(), QString());
    EXPECT_EQ(highlight().strength(), 0);
    EXPECT_FALSE(layout->animating());
    EXPECT_FALSE(layout->paneShown());
}

TEST_F(SwipeBackTest, SpringingBackClearsTheHighlight)
{
    swipe(0.2, 0);
    EXPECT_EQ(highlight().activeId(), kItem);
    settle();
    EXPECT_EQ(highlight().activeId(), QString());
}

TEST_F(SwipeBackTest, APaneTheOwnerKeepsSlidesBackInAfterOneFrame)
{
    ownerRemovesPane = false;
    swipe(0.5, 0);
    while (layout->springRunning())
        layout->advance(16);
    ASSERT_EQ(dismissals, 1);
    ASSERT_EQ(layout->progress(), 1);
    layout->advance(16); // the owner did not remove the pane
    EXPECT_NEAR(layout->progress(), 0.14, 0.02);
    EXPECT_EQ(highlight().activeId(), QString());
    settle();
    EXPECT_EQ(layout->progress(), 0);
    EXPECT_EQ(dismissals, 1);
}

TEST_F(SwipeBackTest, AnOwnerThatRemovesThePaneAtOnceGetsNoReentry)
{
    swipe(0.5, 0);
    settle();
    EXPECT_EQ(layout->progress(), 1);
    EXPECT_FALSE(layout->paneShown());
    EXPECT_FALSE(layout->hasPane());
}

TEST_F(SwipeBackTest, OpeningAndReplacingPanes)
{
    layout = makeLayout(false);
    EXPECT_EQ(layout->progress(), 1);
    EXPECT_FALSE(layout->paneShown());

    // Opening pushes the pane in from the right.
    layout->setPane(true, QStringLiteral("channel:1"));
    EXPECT_EQ(layout->progress(), 1);
    EXPECT_TRUE(layout->animating());
    layout->advance(16);
    EXPECT_LT(layout->progress(), 1);
    settle();
    EXPECT_EQ(layout->progress(), 0);

    // Another pane while the first is half dismissed slides in from 14 %.
    swipe(0.5, 0);
    layout->advance(16);
    layout->setPane(true, QStringLiteral("channel:2"));
    EXPECT_DOUBLE_EQ(layout->progress(), 0.14);
    settle();
    EXPECT_EQ(layout->progress(), 0);
    EXPECT_EQ(dismissals, 0) << "the superseded dismissal never completes";

    // The same pane again changes nothing.
    layout->setPane(true, QStringLiteral("channel:2"));
    EXPECT_FALSE(layout->animating());
}

TEST_F(SwipeBackTest, ABackActionAnimatesThePaneOutAndHighlightsItsItem)
{
    // The owner clears the return id before it removes the pane: the pane's id still glows.
    layout->setReturnItemId(QString());
    layout->setPane(false);
    EXPECT_TRUE(layout->paneShown()) << "drawn while it leaves";
    EXPECT_EQ(highlight().activeId(), kItem);
    while (layout->springRunning())
        layout->advance(16);
    EXPECT_EQ(layout->progress(), 1);
    EXPECT_FALSE(layout->paneShown());
    EXPECT_EQ(dismissals, 0) << "the owner closed it; nothing to report";
    settle();
    EXPECT_EQ(highlight().activeId(), QString());
}

TEST_F(SwipeBackTest, ANewDragSupersedesARunningAnimation)
{
    swipe(0.5, 0);
    layout->advance(16);
    const int generation = layout->generation();
    layout->dragStart(0);
    EXPECT_GT(layout->generation(), generation);
    EXPECT_FALSE(layout->springRunning());
    const double held = layout->progress();
    layout->advance(16);
    EXPECT_EQ(layout->progress(), held) << "no spring moves a pane under a finger";
    layout->dragEnd(0);
    settle();
    EXPECT_EQ(dismissals, 1);
}

TEST_F(SwipeBackTest, ReducedMotionFollowsTheFingerButSettlesAtOnce)
{
    MotionPolicy::setOverride(true);
    layout->dragStart(0);
    EXPECT_EQ(highlight().activeId(), QString()) << "no glow";
    layout->dragUpdate(0.2 * kWidth);
    EXPECT_DOUBLE_EQ(layout->progress(), 0.2);
    layout->dragEnd(0);
    EXPECT_EQ(layout->progress(), 0);
    EXPECT_FALSE(layout->animating());

    swipe(0.5, 0);
    EXPECT_EQ(layout->progress(), 1);
    EXPECT_EQ(dismissals, 1);

    layout->setPane(false);
    EXPECT_FALSE(layout->paneShown());
    layout->setPane(true, QStringLiteral("other"));
    EXPECT_EQ(layout->progress(), 0);
    EXPECT_FALSE(layout->animating());
}

TEST_F(SwipeBackTest, Geometry)
{
    const struct {
        double v;
        double width;
        bool light;
        double baseShift, scrim, shadow;
    } cases[] = {
        {0, 400, false, -104, 0.26, 0},
        {0.5, 400, false, -52, 0.13, 0.14},
        {0.02, 400, false, -101.92, 0.2548, 0.28 * 0.98 * 0.5},
        {0.5, 400, true, -52, 0.0845, 0.07},
        {0.5, 100, false, -32, 0.13, 0.14}, // parallax at least 64
        {0.5, 1000, false, -70, 0.13, 0.14}, // at most 140
        {0.999, 400, false, 0, 0, 0},        // the pane no longer covers
        {0.99, 400, false, -1.04, 0, 0},     // scrim and shadow too faint to draw
    };
    for (const auto &c : cases) {
        layout = makeLayout(true);
        layout->setWidth(c.width);
        layout->setLightTheme(c.light);
        layout->dragStart(0);
        layout->dragUpdate(c.v * c.width);
        EXPECT_NEAR(layout->baseShift(), c.baseShift, 1e-9) << c.v << " " << c.width;
        EXPECT_NEAR(layout->scrimOpacity(), c.scrim, 1e-9) << c.v << " " << c.width;
        EXPECT_NEAR(layout->shadowOpacity(), c.shadow, 1e-9) << c.v << " " << c.width;
        EXPECT_NEAR(layout->paneShift(), c.v * c.width, 1e-9);
    }
    layout->setWidth(0);
    layout->setScreenWidth(390);
    EXPECT_EQ(layout->layoutWidth(), 390) << "an unusable width falls back to the screen's";
}
} // namespace
