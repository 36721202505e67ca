#include "config/press_scale_controller.h"
#include "config/screen_size.h"
#include "config/spatial_page_transition.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using SPT = SpatialPageTransition;

TEST(SpatialPageTransition, FaceAndSkipping)
{
    EXPECT_TRUE(SPT::isWide(650));
    EXPECT_FALSE(SPT::isWide(649.9));
    EXPECT_FALSE(SPT::animates(QStringLiteral("/"), false));
    EXPECT_FALSE(SPT::animates(QStringLiteral("/settings"), true));
    EXPECT_TRUE(SPT::animates(QStringLiteral("/settings"), false));
}

TEST(SpatialPageTransition, CurvesAndFrames)
{
    EXPECT_DOUBLE_EQ(SPT::primaryCurve(0, true), 0);
    EXPECT_DOUBLE_EQ(SPT::primaryCurve(1, true), 1);
    EXPECT_NEAR(SPT::primaryCurve(0.3, false), 1 - SPT::primaryCurve(0.7, true), 1e-9);
    EXPECT_GT(SPT::primaryCurve(0.3, true), 0.6) << "fast start";
    // Fading out on pop: opaque until the animation falls below 0.72, then ease-in to zero.
    EXPECT_DOUBLE_EQ(SPT::fadeCurve(0.8, false), 1);
    EXPECT_NEAR(SPT::fadeCurve(0.36, false), 0.125, 1e-9);
    EXPECT_DOUBLE_EQ(SPT::fadeCurve(0, false), 0);
    EXPECT_NEAR(SPT::fadeCurve(0.36, true), 0.875, 1e-9);

    const SPT::Frame wideStart = SPT::wideFrame(0, true);
    EXPECT_DOUBLE_EQ(wideStart.scale, 0.985);
    EXPECT_DOUBLE_EQ(wideStart.opacity, 0);
    EXPECT_DOUBLE_EQ(SPT::wideFrame(1, true).scale, 1);
    const SPT::Frame entering = SPT::narrowFrame(0, true, 0, true);
    EXPECT_DOUBLE_EQ(entering.shift, 0.16);
    const SPT::Frame covered = SPT::narrowFrame(1, true, 1, true);
    EXPECT_DOUBLE_EQ(covered.shift, -0.08);
    EXPECT_DOUBLE_EQ(covered.scale, 0.97);
}

TEST(PressScaleController, PointerRules)
{
    PressScaleController c;
    QSignalSpy pressed(&c, &PressScaleController::pressedChanged);
    EXPECT_FALSE(c.pointerDown({0, 0}, true, false)) << "secondary mouse button";
    EXPECT_TRUE(c.pointerDown({0, 0}, false, false)) << "touch or pen";
    EXPECT_DOUBLE_EQ(c.targetScale(), 0.968);
    EXPECT_FALSE(c.pointerDown({0, 0})) << "already pressed";
    c.pointerMove({18, 0});
    EXPECT_TRUE(c.pressed());
    c.pointerMove({19, 0});
    EXPECT_FALSE(c.pressed());
    EXPECT_TRUE(c.movedAway());
    c.pointerMove({0, 0});
    EXPECT_FALSE(c.pressed()) << "nothing presses again until the next down";
    c.pointerUp();

    QSignalSpy snap(&c, &PressScaleController::snapToRest);
    c.pointerDown({0, 0});
    c.setEnabled(false);
    EXPECT_FALSE(c.pressed());
    EXPECT_EQ(snap.count(), 1);
    EXPECT_FALSE(c.pointerDown({0, 0}));
}

TEST(ScreenSize, Classes)
{
    EXPECT_EQ(ScreenSize::classify(649, 900), ScreenSize::Mobile);
    EXPECT_EQ(ScreenSize::classify(900, 449), ScreenSize::Mobile);
    EXPECT_EQ(ScreenSize::classify(960, 449), ScreenSize::Tablet);
    EXPECT_EQ(ScreenSize::classify(1100, 800), ScreenSize::Desktop);
    EXPECT_TRUE(ScreenSize::shouldUseBottomSheet(500, 520));
    EXPECT_FALSE(ScreenSize::shouldUseBottomSheet(500, 519));
}
