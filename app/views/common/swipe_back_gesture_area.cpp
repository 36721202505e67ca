#include "views/common/swipe_back_gesture_area.h"

#include <QPointingDevice>
#include <QTouchEvent>

namespace {
// Mouse pointers get keys of their own, apart from touch point ids.
constexpr int kMouseKeyBase = 1 << 24;
std::optional<qint64> timeOverride;
} // namespace

void SwipeBackGestureArea::setTimeOverride(std::optional<qint64> ms)
{
    timeOverride = ms;
}

SwipeBackGestureArea::SwipeBackGestureArea(QQuickItem *parent)
    : QQuickItem(parent), m_recognizer(new RightwardHorizontalDragGestureRecognizer(this))
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    setFiltersChildMouseEvents(true);
}

int SwipeBackGestureArea::pointerKey(const QPointerEvent *event, int pointId)
{
    const bool mouse = event->pointingDevice()->type() == QInputDevice::DeviceType::Mouse
        || event->pointingDevice()->type() == QInputDevice::DeviceType::TouchPad;
    return mouse ? kMouseKeyBase + (pointId & 0xffff) : (pointId & 0xffffff);
}

int SwipeBackGestureArea::deviceKind(const QPointerEvent *event)
{
    using Kind = RightwardHorizontalDragGestureRecognizer;
    switch (event->pointingDevice()->type()) {
    case QInputDevice::DeviceType::Mouse:
        return Kind::Mouse;
    case QInputDevice::DeviceType::TouchPad:
        return Kind::Trackpad;
    case QInputDevice::DeviceType::TouchScreen:
        return Kind::Touch;
    case QInputDevice::DeviceType::Stylus:
    case QInputDevice::DeviceType::Airbrush:
        return event->pointingDevice()->pointerType() == QPointingDevice::PointerType::Eraser ? Kind::InvertedStylus
                                                                                           : Kind::Stylus;
    default:
        return Kind::Unknown;
    }
}

bool SwipeBackGestureArea::feed(QPointerEvent *event)
{
    if (!m_active || !isEnabled() || !isVisible())
        return false;
    // A mouse event made from a touch point: the touch event itself was fed.
    if (event->isSinglePointEvent() && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen)
        return m_recognizer->dragging();
    bool held = false;
    for (const QEventPoint &point : event->points()) {
        const int key = pointerKey(event, point.id());
        const QPointF position = point.scenePosition();
        const Seen seen{key, int(point.state()), point.timestamp(), position};
        if (seen.key == m_seen.key && seen.state == m_seen.state && seen.timestamp == m_seen.timestamp
            && seen.position == m_seen.position) {
            held = held || m_recognizer->dragging();
            continue;
        }
        m_seen = seen;
        const qint64 time = timeOverride ? *timeOverride : qint64(point.timestamp());
        switch (point.state()) {
        case QEventPoint::Pressed:
            m_recognizer->pointerDown(key, position, time, deviceKind(event));
            break;
        case QEventPoint::Updated: {
            const int result = m_recognizer->pointerMove(key, position, time);
            if (result == RightwardHorizontalDragGestureRecognizer::Started) {
                // The drag is ours from here: the child that had the pointer lets go.
                event->setExclusiveGrabber(point, this);
                held = true;
            } else if (result == RightwardHorizontalDragGestureRecognizer::Dragging) {
                held = true;
            }
            break;
        }
        case QEventPoint::Released:
            held = held || m_recognizer->dragging();
            m_recognizer->pointerUp(key, time);
            break;
        default:
            break;
        }
    }
    return held;
}

bool SwipeBackGestureArea::childMouseEventFilter(QQuickItem *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return feed(static_cast<QPointerEvent *>(event));
    case QEvent::TouchCancel:
        m_recognizer->reset();
        return false;
    default:
        return false;
    }
}

void SwipeBackGestureArea::mousePressEvent(QMouseEvent *event)
{
    feed(event);
    event->accept();
}

void SwipeBackGestureArea::mouseMoveEvent(QMouseEvent *event)
{
    feed(event);
    event->accept();
}

void SwipeBackGestureArea::mouseReleaseEvent(QMouseEvent *event)
{
    feed(event);
    event->accept();
}

void SwipeBackGestureArea::mouseUngrabEvent()
{
    m_recognizer->reset();
}

void SwipeBackGestureArea::touchEvent(QTouchEvent *event)
{
    if (event->type() == QEvent::TouchCancel) {
        m_recognizer->reset();
        return;
    }
    feed(event);
    event->accept();
}

void SwipeBackGestureArea::touchUngrabEvent()
{
    m_recognizer->reset();
}

void SwipeBackGestureArea::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    if (!active)
        m_recognizer->reset();
    emit activeChanged();
}

void SwipeBackGestureArea::itemChange(ItemChange change, const ItemChangeData &value)
{
    // A drag ends with the area that carried it.
    if ((change == ItemEnabledHasChanged || change == ItemVisibleHasChanged) && !value.boolValue)
        m_recognizer->reset();
    QQuickItem::itemChange(change, value);
}
