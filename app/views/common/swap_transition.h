#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What one child of an in-place swap shows at a moment: its opacity, its scale about the origin
// (fractions of its size) and its shift (fractions of its size).
class SwapFrame {
    Q_GADGET
    QML_VALUE_TYPE(swapFrame)
    Q_PROPERTY(double opacity MEMBER opacity)
    Q_PROPERTY(double scale MEMBER scale)
    Q_PROPERTY(double dx MEMBER dx)
    Q_PROPERTY(double dy MEMBER dy)
    Q_PROPERTY(double originX MEMBER originX)
    Q_PROPERTY(double originY MEMBER originY)
public:
    double opacity = 1;
    double scale = 1;
    double dx = 0;
    double dy = 0;
    double originX = 0.5;
    double originY = 0.5;
};

// The transition hook of an in-place swap: fade-through, slide-and-fade, scale-and-fade or
// shared axis, with its parameters. Made by AppSpatialTransition.
class SwapTransition {
    Q_GADGET
    QML_VALUE_TYPE(swapTransition)
    Q_PROPERTY(int kind MEMBER kind)
    Q_PROPERTY(int direction MEMBER direction)
    Q_PROPERTY(double distance MEMBER distance)
    Q_PROPERTY(double beginScale MEMBER beginScale)
    Q_PROPERTY(int alignment MEMBER alignment)
    Q_PROPERTY(int axis MEMBER axis)
public:
    enum Kind { FadeThrough, SlideFade, ScaleFade, SharedAxis };
    Q_ENUM(Kind)

    int kind = FadeThrough;
    int direction = 0; // SpatialTransitionMath::Direction
    double distance = 0;
    double beginScale = 1;
    int alignment = Qt::AlignCenter;
    int axis = Qt::Horizontal;

    // The child at raw animation value t, running forward (arriving) or in reverse (leaving);
    // `moveForward` answers the shared axis's direction test for this frame.
    Q_INVOKABLE SwapFrame frameAt(double t, bool forward, bool moveForward = true) const;

    bool operator==(const SwapTransition &o) const
    {
        return kind == o.kind && direction == o.direction && distance == o.distance && beginScale == o.beginScale
            && alignment == o.alignment && axis == o.axis;
    }
};

// Where an alignment puts a point of a box: 0 at the start, 0.5 in the middle, 1 at the end
// (the middle when the alignment gives no position on that axis).
double alignmentFraction(int alignment, Qt::Orientation orientation);
