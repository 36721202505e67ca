#include "views/common/loader_painter.h"
#include "views/common/typing_dots_painter.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

// A painter repaints on phase ticks only while it animates; a determinate loader or a bar at
// rest repaints only when a value changes.
TEST(LoaderPainter, FollowsThePhaseOnlyWhileItAnimates)
{
    LoaderPainter ring;
    ring.setSize({24, 24});
    EXPECT_TRUE(ring.followsPhase());
    EXPECT_TRUE(ring.sparkDrawn());
    EXPECT_NEAR(ring.effectiveStrokeWidth(), 3.24, 1e-9);
    ring.setIndeterminate(false);
    ring.setValue(0.42);
    EXPECT_FALSE(ring.followsPhase());
    EXPECT_FALSE(ring.sparkDrawn());
    EXPECT_EQ(ring.valueText(), QStringLiteral("42%"));
    ring.setStill(true);
    ring.setIndeterminate(true);
    EXPECT_TRUE(ring.followsPhase()) << "the ring's still frame is a phase";

    LoaderPainter bar;
    bar.setMode(LoaderPainter::Bar);
    bar.setStill(true);
    EXPECT_FALSE(bar.followsPhase());
    EXPECT_FALSE(bar.sparkDrawn());

    QColor ink(10, 20, 30);
    ring.setColor(ink);
    EXPECT_NEAR(ring.effectiveTrackColor().alphaF(), 0.14, 0.01);
    ring.setMode(LoaderPainter::Button);
    EXPECT_NEAR(ring.effectiveTrackColor().alphaF(), 0.18, 0.01);
    ring.setTrackColor(Qt::transparent);
    EXPECT_EQ(ring.effectiveTrackColor().alpha(), 0);

    QSignalSpy style(&ring, &LoaderPainter::styleChanged);
    ring.setColor(ink);
    EXPECT_EQ(style.count(), 0) << "an unchanged value changes nothing";

    TypingDotsPainter dots;
    EXPECT_EQ(dots.implicitWidth(), 18);
    EXPECT_EQ(dots.implicitHeight(), 10);
}
