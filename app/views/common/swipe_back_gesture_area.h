#pragma once

#include "views/common/rightward_horizontal_drag_gesture_recognizer.h"

#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QPointerEvent;

// Covers a swipe-back pane and feeds the pointers that touch it (mouse, touch, pen) to a
// rightward drag recognizer. It watches its children's pointer events without taking them, so
// the pane's own buttons and scrollers work, and takes the pointer over only once the
// recognizer has started a drag. Positions go to the recognizer in scene coordinates.
class SwipeBackGestureArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RightwardHorizontalDragGestureRecognizer *recognizer READ recognizer CONSTANT)
    // Whether pointers are offered to the recognizer; the pane's own controls work either way.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit SwipeBackGestureArea(QQuickItem *parent = nullptr);

    RightwardHorizontalDragGestureRecognizer *recognizer() const { return m_recognizer; }
    bool active() const { return m_active; }
    void setActive(bool active);

    // Pointer samples are timed by their events; a test pins the time instead (ms), since its
    // synthetic touch points carry the real clock.
    static void setTimeOverride(std::optional<qint64> ms);

signals:
    void activeChanged();

protected:
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent *event) override;
    void touchUngrabEvent() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    // Feeds one pointer event; true when this area now holds (or already held) a drag of it.
    bool feed(QPointerEvent *event);
    static int pointerKey(const QPointerEvent *event, int pointId);
    static int deviceKind(const QPointerEvent *event);

    RightwardHorizontalDragGestureRecognizer *m_recognizer;
    bool m_active = true;
    // The last point fed, so a press seen by the filter and then by the area itself counts once.
    struct Seen {
        int key = -1;
        int state = -1;
        quint64 timestamp = 0;
        QPointF position;
    } m_seen;
};
