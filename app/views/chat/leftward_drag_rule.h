#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Which drags the swipe-to-reply claims: only those going left. Mostly vertical moves stay with
// the list's scrolling, rightward ones with other gestures.
class KORVEL_APP_EXPORT LeftwardDragRule : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double mouseSlop = 1;
    static constexpr double defaultTouchSlop = 18;
    static constexpr double defaultMinFlingVelocity = 50;

    using QObject::QObject;

    // Before the gesture is won: false gives the pointer up. dx and dy from the press
    // (dx positive to the right); `accumulated` the horizontal travel so far.
    Q_INVOKABLE static bool keepsTracking(double dx, double dy, double accumulated);
    // Won once the travel is more than the slop to the left.
    Q_INVOKABLE static bool wins(double accumulated, double slop) { return accumulated < -slop; }
    // 1 for a mouse, else the device's touch slop (18 when it gives none).
    Q_INVOKABLE static double slop(bool mouse, double deviceTouchSlop = 0);
    // A leftward fling: fast enough, far enough and mostly horizontal.
    static bool isFling(double vx, double vy, double offsetX, double minVelocity, double minDistance);
};
