#include "views/common/toast_host.h"

#include "views/common/toast_style.h"

#include <QPointer>

ToastHost::ToastHost(QObject *parent) : QObject(parent) {}

ToastHost::~ToastHost() { cancelTimer(); }

void ToastHost::show(Toast toast)
{
    signalToastHaptic(toast.type);
    cancelTimer();
    const bool replacing = m_shown;
    m_toast = std::move(toast);
    m_hasAction = !m_toast.actionLabel.isEmpty() && bool(m_toast.onAction);
    m_shown = true;
    ++m_serial;
    if (replacing)
        emit replaced();
    m_timer = &AppTimer::current();
    QPointer<ToastHost> self(this);
    const int serial = m_serial;
    m_timerId = m_timer->schedule(m_toast.durationMs, [self, serial] {
        if (self && self->m_serial == serial) {
            self->m_timerId = 0;
            self->hide();
        }
    });
    emit changed();
}

void ToastHost::close()
{
    if (m_shown)
        hide();
}

void ToastHost::activateAction()
{
    if (!m_shown || !m_hasAction)
        return;
    std::function<void()> action = m_toast.onAction;
    hide();
    action();
}

void ToastHost::hide()
{
    cancelTimer();
    m_shown = false;
    // The action may hold on to what the caller captured; it is not needed once hidden.
    m_toast.onAction = nullptr;
    emit changed();
}

void ToastHost::cancelTimer()
{
    // A timer that is no longer installed took its pending callbacks with it.
    if (m_timerId && m_timer == &AppTimer::current())
        m_timer->cancel(m_timerId);
    m_timerId = 0;
    m_timer = nullptr;
}
