#pragma once

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The pointer rules of a press scale: which presses shrink the control, when a drag springs it
// back, and whether the press may still count as a tap. AppInteractiveScale animates what it says.
class PressScaleController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(double scaleDown READ scaleDown WRITE setScaleDown NOTIFY scaleDownChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)
    Q_PROPERTY(bool movedAway READ movedAway NOTIFY pressedChanged)
    Q_PROPERTY(double targetScale READ targetScale NOTIFY pressedChanged)
public:
    static constexpr double kSlop = 18;

    explicit PressScaleController(QObject *parent = nullptr) : QObject(parent) {}

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    double scaleDown() const { return m_scaleDown; }
    void setScaleDown(double s);
    bool pressed() const { return m_pressed; }
    // The pointer left the slop during the current or last press: that press is no tap.
    bool movedAway() const { return m_movedAway; }
    double targetScale() const { return m_pressed ? m_scaleDown : 1.0; }

    // A press counts when enabled, not already pressed, and not a mouse without its primary button.
    Q_INVOKABLE bool pointerDown(const QPointF &pos, bool isMouse = true, bool primaryButton = true);
    Q_INVOKABLE void pointerMove(const QPointF &pos);
    Q_INVOKABLE void pointerUp();

signals:
    void enabledChanged();
    void scaleDownChanged();
    void pressedChanged();
    // Disabled while held: show full size at once, without animation.
    void snapToRest();

private:
    void release();

    bool m_enabled = true;
    double m_scaleDown = 0.968;
    bool m_pressed = false;
    bool m_movedAway = false;
    std::optional<QPointF> m_down;
};
