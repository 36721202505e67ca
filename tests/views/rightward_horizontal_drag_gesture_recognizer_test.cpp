#include "views/common/rightward_horizontal_drag_gesture_recognizer.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
using Recognizer = RightwardHorizontalDragGestureRecognizer;

TEST(RightwardDrag, AcceptsOnlyRightwardMostlyHorizontalMoves)
{
    const struct {
        const char *name;
        Recognizer::DeviceKind kind;
        QList<QPointF> moves; // relative to the down position
        Recognizer::MoveResult last;
    } cases[] = {
        {"7 down, 10 right: mostly vertical", Recognizer::Touch, {{10, 7}}, Recognizer::Rejected},
        {"7 down, 11 right: goes on", Recognizer::Touch, {{11, 7}}, Recognizer::Tracking},
        {"9 down, 14 right", Recognizer::Touch, {{14, 9}}, Recognizer::Tracking},
        {"9 down, 13 right", Recognizer::Touch, {{13, 9}}, Recognizer::Rejected},
        {"5 left first", Recognizer::Touch, {{-5, 0}}, Recognizer::Rejected},
        {"3 left, then right", Recognizer::Touch, {{-3, 0}, {25, 0}}, Recognizer::Started},
        {"touch within the slop", Recognizer::Touch, {{18, 0}}, Recognizer::Tracking},
        {"touch past the slop", Recognizer::Touch, {{19, 0}}, Recognizer::Started},
        {"mouse: 2 px", Recognizer::Mouse, {{2, 0}}, Recognizer::Started},
        {"mouse: 1 px", Recognizer::Mouse, {{1, 0}}, Recognizer::Tracking},
        {"mouse: 2 px left", Recognizer::Mouse, {{-2, 0}, {-1, 0}}, Recognizer::Tracking},
        {"stylus takes the touch slop", Recognizer::Stylus, {{10, 0}}, Recognizer::Tracking},
        {"vertical once started is fine", Recognizer::Touch, {{30, 0}, {30, 80}}, Recognizer::Dragging},
    };
    for (const auto &c : cases) {
        Recognizer r;
        const QPointF down(100, 300);
        r.pointerDown(1, down, 0, c.kind);
        int result = Recognizer::Ignored;
        qint64 t = 0;
        for (const QPointF &move : c.moves)
            result = r.pointerMove(1, down + move, t += 16);
        EXPECT_EQ(result, c.last) << c.name;
    }
}

TEST(RightwardDrag, ReportsPositionsAndOnlyRightwardFlings)
{
    const struct {
        const char *name;
        QPointF step;    // per 16 ms
        qint64 restMs;   // between the last move and the release
        double velocity; // reported at the end
    } cases[] = {
        {"a 400 px/s flick", {6.4, 0}, 0, 400},
        {"a 1000 px/s flick", {16, 0}, 0, 1000},
        {"a very fast flick is limited", {200, 0}, 0, 8000},
        {"a rest before the release", {16, 0}, 50, 0},
        {"too slow to fling", {0.5, 0}, 0, 0},
        {"mostly downward at the end", {16, 14}, 0, 0},
    };
    for (const auto &c : cases) {
        Recognizer r;
        QSignalSpy starts(&r, &Recognizer::dragStart);
        QSignalSpy updates(&r, &Recognizer::dragUpdate);
        QSignalSpy ends(&r, &Recognizer::dragEnd);
        r.pointerDown(7, {0, 0}, 0, Recognizer::Touch);
        r.pointerMove(7, {30, 0}, 16); // starts the drag at x = 30
        QPointF at(30, 0);
        qint64 t = 16;
        for (int i = 0; i < 6; ++i)
            r.pointerMove(7, at += c.step, t += 16);
        r.pointerUp(7, t + c.restMs);
        ASSERT_EQ(starts.count(), 1) << c.name;
        EXPECT_EQ(starts.first().first().toDouble(), 30) << c.name;
        EXPECT_NEAR(updates.last().first().toDouble(), at.x(), 1e-9) << c.name;
        ASSERT_EQ(ends.count(), 1) << c.name;
        EXPECT_NEAR(ends.first().first().toDouble(), c.velocity, 1e-6) << c.name;
        EXPECT_FALSE(r.dragging());
    }
}

TEST(RightwardDrag, ALeftwardReleaseIsJudgedByDistanceAlone)
{
    Recognizer r;
    QSignalSpy ends(&r, &Recognizer::dragEnd);
    r.pointerDown(1, {0, 0}, 0, Recognizer::Touch);
    qint64 t = 0;
    for (double x : {30.0, 120.0, 240.0, 230.0, 200.0, 170.0})
        r.pointerMove(1, {x, 0}, t += 16);
    r.pointerUp(1, t);
    ASSERT_EQ(ends.count(), 1);
    EXPECT_EQ(ends.first().first().toDouble(), 0);
}

TEST(RightwardDrag, CancelAndSecondPointers)
{
    Recognizer r;
    QSignalSpy updates(&r, &Recognizer::dragUpdate);
    QSignalSpy cancels(&r, &Recognizer::dragCancel);
    QSignalSpy ends(&r, &Recognizer::dragEnd);
    r.pointerDown(1, {0, 0}, 0, Recognizer::Touch);
    r.pointerMove(1, {20, 0}, 16);
    ASSERT_TRUE(r.dragging());
    // A second finger joins and leads from where it is; the first no longer moves the drag.
    r.pointerDown(2, {500, 500}, 20, Recognizer::Touch);
    r.pointerMove(2, {510, 500}, 32);
    EXPECT_EQ(updates.last().first().toDouble(), 30);
    r.pointerMove(1, {100, 0}, 40);
    EXPECT_EQ(updates.last().first().toDouble(), 30);
    r.pointerUp(2, 48);
    EXPECT_TRUE(r.dragging()) << "the first finger is still down";
    EXPECT_EQ(ends.count(), 0);
    r.pointerCancel(1);
    EXPECT_EQ(cancels.count(), 1);
    EXPECT_EQ(ends.count(), 0);
    EXPECT_FALSE(r.dragging());

    // Moves of pointers never seen going down are ignored.
    EXPECT_EQ(r.pointerMove(9, {50, 0}, 60), Recognizer::Ignored);
}
} // namespace
