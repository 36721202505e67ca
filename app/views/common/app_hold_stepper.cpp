#include "views/common/app_hold_stepper.h"

#include <QPointer>

AppHoldStepper::AppHoldStepper(QObject *parent) : QObject(parent), m_timer(AppTimer::current()) {}

AppHoldStepper::~AppHoldStepper()
{
    if (m_pending)
        m_timer.cancel(m_pending);
}

void AppHoldStepper::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!enabled)
        stop();
    emit enabledChanged();
}

int AppHoldStepper::repeatDelayMs(int repeats)
{
    if (repeats > 14)
        return kFastRepeatMs;
    if (repeats > 6)
        return kMediumRepeatMs;
    return kSlowRepeatMs;
}

void AppHoldStepper::press()
{
    if (!m_enabled)
        return;
    stop();
    m_pressed = true;
    emit pressedChanged();
    m_pending = m_timer.schedule(kHoldMs, [this] { tick(); });
}

void AppHoldStepper::release(bool overButton)
{
    const bool wasPressed = m_pressed;
    stop();
    if (wasPressed && overButton && m_enabled)
        emit step();
}

void AppHoldStepper::cancel()
{
    stop();
}

void AppHoldStepper::tick()
{
    m_pending = 0;
    if (!m_enabled || !m_pressed) {
        stop();
        return;
    }
    // A step may disable this button (the value reached its bound) or even delete it.
    QPointer<AppHoldStepper> self(this);
    emit step();
    if (!self || !m_enabled || !m_pressed)
        return;
    ++m_repeats;
    m_pending = m_timer.schedule(repeatDelayMs(m_repeats), [this] { tick(); });
}

void AppHoldStepper::stop()
{
    if (m_pending) {
        m_timer.cancel(m_pending);
        m_pending = 0;
    }
    m_repeats = 0;
    if (m_pressed) {
        m_pressed = false;
        emit pressedChanged();
    }
}
