#include "config/press_scale_controller.h"

#include <QLineF>

void PressScaleController::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!enabled && (m_pressed || m_down)) {
        m_down.reset();
        m_pressed = false;
        emit pressedChanged();
        emit snapToRest();
    }
    emit enabledChanged();
}

void PressScaleController::setScaleDown(double s)
{
    if (qFuzzyCompare(m_scaleDown, s))
        return;
    m_scaleDown = s;
    emit scaleDownChanged();
}

bool PressScaleController::pointerDown(const QPointF &pos, bool isMouse, bool primaryButton)
{
    if (!m_enabled || m_pressed || (isMouse && !primaryButton))
        return false;
    m_down = pos;
    m_pressed = true;
    m_movedAway = false;
    emit pressedChanged();
    return true;
}

void PressScaleController::pointerMove(const QPointF &pos)
{
    if (!m_pressed || !m_down)
        return;
    if (QLineF(*m_down, pos).length() > kSlop) {
        m_movedAway = true;
        release();
    }
}

void PressScaleController::pointerUp()
{
    release();
}

void PressScaleController::release()
{
    m_down.reset();
    if (m_pressed) {
        m_pressed = false;
        emit pressedChanged();
    }
}
