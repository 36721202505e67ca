#pragma once

#include "views/common/drag_velocity_tracker.h"

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QtQml/qqmlregistration.h>

// A horizontal drag that only starts to the right. Before it has a pointer, it gives the pointer
// up on a mostly vertical move or on any move of more than 4 px to the left, so vertical lists
// and the pane's own horizontal scrollers keep working. It starts once the pointer has moved
// right by more than the slop (1 px for a mouse, the touch slop otherwise). A release counts as
// a fling only when it is fast and far enough to the right, and mostly horizontal; any other
// release reports a velocity of 0. Positions are global (window) coordinates, times milliseconds.
class RightwardHorizontalDragGestureRecognizer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double touchSlop MEMBER m_touchSlop NOTIFY settingsChanged)
    Q_PROPERTY(double minFlingVelocity MEMBER m_minFlingVelocity NOTIFY settingsChanged)
    // Negative: the slop of the pointer's kind.
    Q_PROPERTY(double minFlingDistance MEMBER m_minFlingDistance NOTIFY settingsChanged)
    Q_PROPERTY(double maxFlingVelocity MEMBER m_maxFlingVelocity NOTIFY settingsChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)

public:
    enum DeviceKind { Touch, Mouse, Stylus, InvertedStylus, Trackpad, Unknown };
    Q_ENUM(DeviceKind)
    enum MoveResult { Ignored, Tracking, Started, Dragging, Rejected };
    Q_ENUM(MoveResult)

    static constexpr double kMouseSlop = 1;
    static constexpr double kTouchSlop = 18;
    static constexpr double kMinFlingVelocity = 50;
    static constexpr double kMaxFlingVelocity = 8000;

    explicit RightwardHorizontalDragGestureRecognizer(QObject *parent = nullptr);

    bool dragging() const { return m_activePointer >= 0 && m_won.contains(m_activePointer); }
    double slopFor(DeviceKind kind) const { return kind == Mouse ? kMouseSlop : m_touchSlop; }

    Q_INVOKABLE void pointerDown(int id, QPointF position, qint64 timeMs, int kind = Touch);
    Q_INVOKABLE int pointerMove(int id, QPointF position, qint64 timeMs);
    Q_INVOKABLE void pointerUp(int id, qint64 timeMs);
    Q_INVOKABLE void pointerCancel(int id);
    // Forgets every pointer (the view went away); a drag in progress is cancelled.
    Q_INVOKABLE void reset();

signals:
    // x is a global position; updates carry the position the drag has reached.
    void dragStart(double x);
    void dragUpdate(double x);
    // Pixels per second to the right when the release was a rightward fling, else 0.
    void dragEnd(double velocity);
    void dragCancel();
    void draggingChanged();
    void settingsChanged();

private:
    struct Pointer {
        QPointF down;
        QPointF last;
        DeviceKind kind = Touch;
        DragVelocityTracker tracker;
    };
    void drop(int id);
    bool rejects(const Pointer &p, const QPointF &position) const;
    double flingVelocity(const Pointer &p, qint64 releaseMs) const;

    double m_touchSlop = kTouchSlop;
    double m_minFlingVelocity = kMinFlingVelocity;
    double m_minFlingDistance = -1;
    double m_maxFlingVelocity = kMaxFlingVelocity;

    QHash<int, Pointer> m_pointers;
    QSet<int> m_won;
    int m_activePointer = -1;
    // The signed horizontal distance moved before the drag started.
    double m_pendingDx = 0;
    double m_dragX = 0;
};
