#include "views/common/rightward_horizontal_drag_gesture_recognizer.h"

#include <algorithm>
#include <cmath>

RightwardHorizontalDragGestureRecognizer::RightwardHorizontalDragGestureRecognizer(QObject *parent) : QObject(parent) {}

void RightwardHorizontalDragGestureRecognizer::pointerDown(int id, QPointF position, qint64 timeMs, int kind)
{
    Pointer p;
    p.down = p.last = position;
    p.kind = kind >= Touch && kind <= Unknown ? DeviceKind(kind) : Unknown;
    p.tracker.add(timeMs, position);
    const bool wasDragging = dragging();
    if (m_pointers.isEmpty())
        m_pendingDx = 0;
    m_pointers.insert(id, p);
    if (wasDragging) {
        // A finger added to a running drag joins it and leads from now on.
        m_won.insert(id);
        m_activePointer = id;
    } else if (m_activePointer < 0) {
        m_activePointer = id;
    }
}

bool RightwardHorizontalDragGestureRecognizer::rejects(const Pointer &p, const QPointF &position) const
{
    const double dx = position.x() - p.down.x();
    const double dy = std::abs(position.y() - p.down.y());
    if (dy > 6 && std::abs(dx) <= 1.5 * dy)
        return true; // mostly vertical
    return (dy > 8 && std::abs(dx) <= dy) || dx < -4 || m_pendingDx < -4;
}

int RightwardHorizontalDragGestureRecognizer::pointerMove(int id, QPointF position, qint64 timeMs)
{
    const auto it = m_pointers.find(id);
    if (it == m_pointers.end())
        return Ignored;
    Pointer &p = *it;
    p.tracker.add(timeMs, position);
    const double delta = position.x() - p.last.x();
    p.last = position;

    if (m_won.contains(id)) {
        if (id != m_activePointer)
            return Dragging; // only the leading pointer moves the drag
        m_dragX += delta;
        emit dragUpdate(m_dragX);
        return Dragging;
    }
    if (dragging())
        return Ignored;
    if (rejects(p, position)) {
        drop(id);
        return Rejected;
    }
    m_pendingDx += delta;
    if (m_pendingDx <= slopFor(p.kind))
        return Tracking;
    m_won.insert(id);
    m_activePointer = id;
    m_dragX = position.x();
    emit draggingChanged();
    emit dragStart(m_dragX);
    return Started;
}

double RightwardHorizontalDragGestureRecognizer::flingVelocity(const Pointer &p, qint64 releaseMs) const
{
    const DragVelocityTracker::Estimate e = p.tracker.estimate(releaseMs);
    const double minDistance = m_minFlingDistance >= 0 ? m_minFlingDistance : slopFor(p.kind);
    const bool fling = e.velocity.x() > m_minFlingVelocity && e.offset.x() > minDistance
        && std::abs(e.velocity.x()) > 1.5 * std::abs(e.velocity.y());
    return fling ? std::min(e.velocity.x(), m_maxFlingVelocity) : 0.0;
}

void RightwardHorizontalDragGestureRecognizer::pointerUp(int id, qint64 timeMs)
{
    const auto it = m_pointers.constFind(id);
    if (it == m_pointers.constEnd())
        return;
    const bool wasDragging = dragging();
    const bool lastWon = m_won.contains(id) && m_won.size() == 1;
    if (wasDragging && lastWon) {
        const double velocity = flingVelocity(*it, timeMs);
        drop(id);
        emit draggingChanged();
        emit dragEnd(velocity);
        return;
    }
    drop(id);
}

void RightwardHorizontalDragGestureRecognizer::pointerCancel(int id)
{
    if (!m_pointers.contains(id))
        return;
    const bool wasDragging = dragging();
    const bool lastWon = m_won.contains(id) && m_won.size() == 1;
    drop(id);
    if (wasDragging && lastWon) {
        emit draggingChanged();
        emit dragCancel();
    }
}

void RightwardHorizontalDragGestureRecognizer::reset()
{
    const bool wasDragging = dragging();
    m_pointers.clear();
    m_won.clear();
    m_activePointer = -1;
    m_pendingDx = 0;
    if (wasDragging) {
        emit draggingChanged();
        emit dragCancel();
    }
}

void RightwardHorizontalDragGestureRecognizer::drop(int id)
{
    m_pointers.remove(id);
    m_won.remove(id);
    if (m_activePointer != id)
        return;
    // Another won pointer leads on; with none, any pointer still down may start a new drag.
    m_activePointer = -1;
    if (!m_won.isEmpty())
        m_activePointer = *m_won.constBegin();
    else if (!m_pointers.isEmpty())
        m_activePointer = m_pointers.constBegin().key();
    if (m_won.isEmpty())
        m_pendingDx = 0;
}
