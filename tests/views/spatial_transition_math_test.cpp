#include "views/common/app_spatial_transition.h"
#include "views/common/spatial_transition_math.h"
#include "views/common/swap_transition.h"

#include <gtest/gtest.h>

namespace M = SpatialTransitionMath;

TEST(SpatialTransitionMath, DerivedDurationsRoundHalvesAwayFromZero)
{
    struct Case {
        int duration;
        int leaving;
    };
    // 0.85 * 190 = 161.5 and 0.85 * 250 = 212.5 sit exactly on a half.
    for (const Case c : {Case{220, 187}, Case{190, 162}, Case{250, 213}, Case{210, 179}, Case{150, 128}, Case{200, 170},
                         Case{1, 1}, Case{0, 0}})
        EXPECT_EQ(M::leavingDurationMs(c.duration), c.leaving) << c.duration;

    struct Rest {
        int full;
        double fraction;
        int ms;
    };
    for (const Rest r : {Rest{187, 1, 187}, Rest{187, 0.5, 94}, Rest{150, 0.25, 38}, Rest{250, 0, 0}, Rest{250, 1.5, 250},
                         Rest{250, -1, 0}})
        EXPECT_EQ(M::remainingMs(r.full, r.fraction), r.ms) << r.full << " x " << r.fraction;
}

TEST(SpatialTransitionMath, StagedOpacity)
{
    struct Case {
        double t;
        bool forward;
        double exit, enterEnd;
        double expected;
    };
    const double swapExit = M::kSwapExit, swapEnd = M::kSwapEnterEnd;
    const Case cases[] = {
        // An arriving child stays invisible for the first 14 % and is fully in at the enter end.
        {0.0, true, swapExit, swapEnd, 0},
        {0.14, true, swapExit, swapEnd, 0},
        {0.51, true, swapExit, swapEnd, 0.875}, // half way from 0.14 to 0.88: ease-out cubic of 0.5
        {0.88, true, swapExit, swapEnd, 1},
        {0.81, true, swapExit, swapEnd, 1}, // computes to 0.9992: reported as exactly 1
        {1.2, true, swapExit, swapEnd, 1},
        // A leaving child is gone once its reverse falls to the exit threshold (56 % of its time).
        {1.0, false, swapExit, swapEnd, 1},
        {0.72, false, swapExit, swapEnd, 0.875},
        {0.44, false, swapExit, swapEnd, 0},
        {0.4401, false, swapExit, swapEnd, 0}, // computes to 0.0005: reported as exactly 0
        {-0.5, false, swapExit, swapEnd, 0},
        {0.42, false, M::kAxisExit, M::kAxisEnterEnd, 0},
        {0.85, true, M::kAxisExit, M::kAxisEnterEnd, 1},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(M::stagedOpacity(c.t, c.forward, c.exit, c.enterEnd), c.expected, 1e-12)
            << "t " << c.t << (c.forward ? " forward" : " reverse");

    EXPECT_GT(M::stagedOpacity(0.145, true, swapExit, swapEnd), 0);
    EXPECT_LT(M::stagedOpacity(0.80, true, swapExit, swapEnd), 1);
    EXPECT_GT(M::stagedOpacity(0.45, false, swapExit, swapEnd), 0);
    EXPECT_DOUBLE_EQ(M::snapOpacity(0.9993), 1);
    EXPECT_DOUBLE_EQ(M::snapOpacity(0.0008), 0);
    EXPECT_DOUBLE_EQ(M::snapOpacity(0.5), 0.5);
}

TEST(SwapTransition, FramesOfEachKind)
{
    struct Case {
        const char *name;
        SwapTransition transition;
        double t;
        bool forward;
        bool moveForward;
        double scale, dx, dy;
    };
    const SwapTransition fade = AppSpatialTransition::fadeThrough();
    const SwapTransition left = AppSpatialTransition::slideFade(AppSpatialTransition::Left, 0.16);
    const SwapTransition up = AppSpatialTransition::slideFade(AppSpatialTransition::Up, 0.1);
    const SwapTransition right = AppSpatialTransition::slideFade(AppSpatialTransition::Right, 0.1);
    const SwapTransition down = AppSpatialTransition::slideFade(AppSpatialTransition::Down, 0.1);
    const SwapTransition pop = AppSpatialTransition::scaleFade(0.86, Qt::AlignBottom | Qt::AlignRight);
    const SwapTransition axis = AppSpatialTransition::sharedAxis(Qt::Horizontal, 0.02);
    const SwapTransition column = AppSpatialTransition::sharedAxis(Qt::Vertical, 0.04);
    const Case cases[] = {
        {"fade arrives from 98.8 %", fade, 0, true, true, 0.988, 0, 0},
        {"fade arrived", fade, 1, true, true, 1, 0, 0},
        {"fade leaves from full size", fade, 1, false, true, 1, 0, 0},
        {"fade left at 99.2 %", fade, 0, false, true, 0.992, 0, 0},
        {"slide left starts 16 % right", left, 0, true, true, 1, 0.16, 0},
        {"slide left settles", left, 1, true, true, 1, 0, 0},
        {"slide left leaves 7.2 % left", left, 0, false, true, 1, -0.072, 0},
        {"slide left leaving starts in place", left, 1, false, true, 1, 0, 0},
        {"slide up starts below", up, 0, true, true, 1, 0, 0.1},
        {"slide right starts left", right, 0, true, true, 1, -0.1, 0},
        {"slide down starts above", down, 0, true, true, 1, 0, -0.1},
        {"scale starts at its begin scale", pop, 0, true, true, 0.86, 0, 0},
        {"scale leaves back to it", pop, 0, false, true, 0.86, 0, 0},
        {"axis forward arrives from the right", axis, 0, true, true, 1, 0.02, 0},
        {"axis forward leaves to the left", axis, 0, false, true, 1, -0.0144, 0},
        {"axis back arrives from the left", axis, 0, true, false, 1, -0.02, 0},
        {"axis back leaves to the right", axis, 0, false, false, 1, 0.0144, 0},
        {"vertical axis arrives from below", column, 0, true, true, 1, 0, 0.04},
    };
    for (const Case &c : cases) {
        const SwapFrame f = c.transition.frameAt(c.t, c.forward, c.moveForward);
        EXPECT_NEAR(f.scale, c.scale, 1e-9) << c.name;
        EXPECT_NEAR(f.dx, c.dx, 1e-9) << c.name;
        EXPECT_NEAR(f.dy, c.dy, 1e-9) << c.name;
    }

    const SwapFrame popFrame = pop.frameAt(0.5, true, true);
    EXPECT_DOUBLE_EQ(popFrame.originX, 1);
    EXPECT_DOUBLE_EQ(popFrame.originY, 1);
    // The shared axis stages its opacity later on the way out and earlier on the way in.
    EXPECT_DOUBLE_EQ(axis.frameAt(0.43, false, true).opacity, M::stagedOpacity(0.43, false, 0.42, 0.85));
    EXPECT_GT(axis.frameAt(0.43, false, true).opacity, 0);
    EXPECT_DOUBLE_EQ(fade.frameAt(0.43, false, true).opacity, 0);
}

TEST(SpatialTransitionMath, CurvesFollowTheDirection)
{
    // The slide eases in along the entering curve and out along the leaving curve.
    const QPointF enter(0.1, 0), exit(-0.05, 0);
    EXPECT_NEAR(M::stagedSlide(0.3, true, enter, exit).x(), 0.1 * (1 - M::entering(0.3)), 1e-12);
    EXPECT_NEAR(M::stagedSlide(0.3, false, enter, exit).x(), -0.05 * M::leaving(0.7), 1e-12);
    EXPECT_NEAR(M::stagedScale(0.3, false, 0.9), 0.9 + 0.1 * M::leaving(0.3), 1e-12);
    EXPECT_NE(M::entering(0.3), M::leaving(0.3));
}

TEST(SpatialTransitionMath, Routes)
{
    struct Case {
        double t;
        bool forward;
        double opacity, rise;
    };
    const Case cases[] = {
        {0, true, 0, 0.02},
        {0.8, true, 1, 0.02 * (1 - M::entering(0.8))},
        {1, true, 1, 0},
        {1, false, 1, 0},
        {0.4, false, 0.875, 0.02 * (1 - M::leaving(0.4))},
        {0, false, 0, 0.02},
    };
    for (const Case &c : cases) {
        const M::RouteFrame f = M::pageRouteFrame(c.t, c.forward);
        EXPECT_NEAR(f.opacity, c.opacity, 1e-12) << c.t;
        EXPECT_NEAR(f.rise, c.rise, 1e-12) << c.t;
    }
    EXPECT_DOUBLE_EQ(AppSpatialTransition::routeOpacity(AppSpatialTransition::LightboxRoute, 0.3, true), M::entering(0.3));
    EXPECT_DOUBLE_EQ(AppSpatialTransition::routeOpacity(AppSpatialTransition::LightboxRoute, 0.3, false), M::leaving(0.3));
    EXPECT_DOUBLE_EQ(AppSpatialTransition::routeRise(AppSpatialTransition::LightboxRoute, 0.3, true), 0);
}

TEST(SpatialTransitionMath, SharedAxisDirectionAndPlacement)
{
    struct Case {
        int from, to;
        bool last, forward;
    };
    for (const Case c : {Case{0, 1, false, true}, Case{3, 1, true, false}, Case{2, 2, false, false}, Case{2, 2, true, true}})
        EXPECT_EQ(M::sharedAxisForward(c.from, c.to, c.last), c.forward) << c.from << " -> " << c.to;

    const QSizeF outer(100, 50), inner(40, 20);
    EXPECT_EQ(AppSpatialTransition::alignedPosition(Qt::AlignTop | Qt::AlignHCenter, outer, inner), QPointF(30, 0));
    EXPECT_EQ(AppSpatialTransition::alignedPosition(Qt::AlignCenter, outer, inner), QPointF(30, 15));
    EXPECT_EQ(AppSpatialTransition::alignedPosition(Qt::AlignBottom | Qt::AlignRight, outer, inner), QPointF(60, 30));
    EXPECT_EQ(AppSpatialTransition::alignedPosition(Qt::AlignLeft, outer, inner), QPointF(0, 15));
}
