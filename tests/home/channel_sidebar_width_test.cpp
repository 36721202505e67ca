// The sidebar pane's width: the window's default and clamp, drags, collapse and the reset.
#include "views/layout/channel_sidebar_width.h"
#include "views/layout/channel_sidebar_width_state.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace Width = ChannelSidebarWidth;

TEST(ChannelSidebarWidthRules, DefaultAndResolvedWidthsByWindow)
{
    struct Case {
        double window;
        double defaultWidth;
        double resolved;
    };
    // Steps at 650 and 1100 (the default drops at 1100); the content keeps 360 beside the pane.
    const Case cases[] = {
        {400, 328, 180},   {500, 360, 180}, {649, 360, 217}, {650, 224, 218}, {800, 224, 224},
        {1000, 270, 270},  {1099, 284, 284}, {1100, 260, 260}, {1280, 278, 278}, {1920, 342, 342},
        {2600, 400, 400},  {3000, 400, 400},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(Width::defaultWidth(c.window), c.defaultWidth) << c.window;
        EXPECT_DOUBLE_EQ(Width::resolvedWidth(c.window, std::nullopt), c.resolved) << c.window;
    }
    EXPECT_DOUBLE_EQ(Width::defaultWidth(200), 200) << "raised to the phone minimum";
}

TEST(ChannelSidebarWidthRules, DraggedWidthsStayWithinTheWindow)
{
    struct Case {
        double window;
        std::optional<double> dragged;
        double resolved;
    };
    const Case cases[] = {
        {1280, 100, 180}, {1280, 500, 500}, {1280, 900, 520}, {800, 400, 368}, {650, 300, 218}, {600, 300, 180},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Width::resolvedWidth(c.window, c.dragged), c.resolved) << c.window << " " << *c.dragged;

    EXPECT_DOUBLE_EQ(Width::draggedWidth(278, -1000, 1280), 180);
    EXPECT_DOUBLE_EQ(Width::draggedWidth(278, 1000, 1280), 520);
    EXPECT_DOUBLE_EQ(Width::draggedWidth(278, 1000, 900), 468) << "window minus 432";
    EXPECT_DOUBLE_EQ(Width::draggedWidth(278, 12, 1280), 290);
}

TEST(ChannelSidebarWidthState, FollowsTheWindowUntilDraggedAndKeepsTheDragAcrossCollapse)
{
    ChannelSidebarWidthState s;
    EXPECT_DOUBLE_EQ(s.width(), 240) << "before the first window width";
    s.setWindowWidth(1280);
    EXPECT_DOUBLE_EQ(s.width(), 278);
    s.setWindowWidth(1920);
    EXPECT_DOUBLE_EQ(s.width(), 342);

    s.beginResize();
    s.dragBy(40);
    s.dragBy(-2);
    s.setWindowWidth(1280); // a resize during the drag waits
    EXPECT_DOUBLE_EQ(s.width(), 380);
    s.endResize();
    EXPECT_EQ(s.draggedWidth(), 380);

    s.setCollapsed(true);
    EXPECT_DOUBLE_EQ(s.width(), 0);
    EXPECT_DOUBLE_EQ(s.childWidth(), 380) << "the child keeps its width and slides out";
    s.dragBy(50);
    EXPECT_EQ(s.draggedWidth(), 380) << "no drags while collapsed";
    s.setWindowWidth(800);
    EXPECT_DOUBLE_EQ(s.width(), 0);
    s.setCollapsed(false);
    EXPECT_DOUBLE_EQ(s.width(), 368) << "the dragged width, clamped to the narrower window";
    s.setWindowWidth(1280);
    EXPECT_DOUBLE_EQ(s.width(), 380);
}

TEST(ChannelSidebarWidthState, ResetShowsTheDefaultThenTheClamp)
{
    ChannelSidebarWidthState s;
    s.setWindowWidth(650);
    s.beginResize();
    s.dragBy(-100);
    s.endResize();
    EXPECT_DOUBLE_EQ(s.width(), 180);

    s.reset();
    EXPECT_FALSE(s.draggedWidth());
    EXPECT_DOUBLE_EQ(s.width(), 224) << "the default, unclamped, for one turn";
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(s.width(), 218);
}
