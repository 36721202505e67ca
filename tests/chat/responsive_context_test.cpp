#include "views/layout/responsive_context.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <limits>

TEST(ResponsiveContext, BreakpointsAreStrictAsWritten)
{
    struct BreakpointCase {
        double w, h;
        ScreenSize::Class size;
        bool shortScreen, bottomSheet;
    };
    const BreakpointCase cases[] = {
        {649, 800, ScreenSize::Mobile, false, true},   {650, 800, ScreenSize::Tablet, false, false},
        {1099, 800, ScreenSize::Tablet, false, false}, {1100, 800, ScreenSize::Desktop, false, false},
        {900, 449, ScreenSize::Mobile, true, false},   {960, 449, ScreenSize::Tablet, true, false},
        {1200, 400, ScreenSize::Desktop, true, false}, {959, 450, ScreenSize::Tablet, true, false},
        {400, 519, ScreenSize::Mobile, true, false},   {400, 520, ScreenSize::Mobile, false, true},
    };
    for (const BreakpointCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(ScreenSize::classify(c.w, c.h), c.size);
        EXPECT_EQ(ScreenSize::isShortScreen(c.h), c.shortScreen);
        EXPECT_EQ(ScreenSize::shouldUseBottomSheet(c.w, c.h), c.bottomSheet);
        EXPECT_EQ(ResponsiveContext::isMobileOrTablet(c.size), c.size != ScreenSize::Desktop);
    }
}

TEST(ResponsiveContext, ABuilderBoxLeftOpenTakesTheWindowsDimension)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ResponsiveContext::boxClass(600, 800, 1280, 800), ScreenSize::Mobile); // a pane in a wide window
    EXPECT_EQ(ResponsiveContext::boxClass(inf, 800, 1280, 800), ScreenSize::Desktop);
    EXPECT_EQ(ResponsiveContext::boxClass(nan, 800, 700, 800), ScreenSize::Tablet);
    EXPECT_EQ(ResponsiveContext::boxClass(900, inf, 1280, 400), ScreenSize::Mobile); // low window
    EXPECT_EQ(ResponsiveContext::boxClass(0, 800, 1280, 800), ScreenSize::Desktop);  // no size given
}

TEST(ResponsiveContext, FollowsTheWindowOfItsItem)
{
    QQuickWindow window;
    window.resize(1280, 800);
    QQuickItem item;
    ResponsiveContext context(&item);
    EXPECT_EQ(context.windowWidth(), 0);
    QSignalSpy changed(&context, &ResponsiveContext::changed);
    item.setParentItem(window.contentItem());
    EXPECT_EQ(context.screenSize(), ScreenSize::Desktop);
    window.resize(640, 800);
    EXPECT_TRUE(context.isMobile());
    EXPECT_TRUE(context.shouldUseBottomSheet());
    EXPECT_GE(changed.count(), 2);
    item.setParentItem(nullptr);
    EXPECT_EQ(context.windowWidth(), 0);
}
