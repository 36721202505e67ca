#include "native_port_qt.h"

#include "desktop_notifier_qt.h"
#include "keep_awake_qt.h"


NativePortQt::NativePortQt(KeepAwakeQt &keepAwake, DesktopNotifierQt &notifier)
    : m_keepAwake(keepAwake), m_notifier(notifier)
{
}

void NativePortQt::setWindow(QWindow *window) { m_window = window; }

std::int64_t NativePortQt::windowHandle() { return m_window ? std::int64_t(m_window->winId()) : 0; }

void NativePortQt::flashAttention(bool start)
{
    m_attention = start;
    // alert(0) lasts until the window is activated. Qt has no public call that ends a running
    // alert, so a stop is recorded and the alert ends with the next activation.
    if (start)
        m_window->alert(0);
}

void NativePortQt::showNoActivate()
{
    if (m_window->windowStates() & Qt::WindowMinimized)
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
    m_window->setVisible(true);
}

void NativePortQt::bringToFront()
{
    if (m_window->windowStates() & Qt::WindowMinimized)
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
    m_window->setVisible(true);
    m_window->raise();
    m_window->requestActivate();
    m_attention = false;
}

bool NativePortQt::isFocused()
{
    return m_window->isVisible() && m_window->isActive() && !(m_window->windowStates() & Qt::WindowMinimized);
}

void NativePortQt::setDarkFrame(bool dark) { m_dark = dark; }

void NativePortQt::setKeepAwake(bool on) { m_keepAwake.setEnabled(on); }

void NativePortQt::showNotification(const NotificationText &text, std::function<void(bool)> done)
{
    m_notifier.show(QString::fromStdU16String(text.title), QString::fromStdU16String(text.message), std::move(done));
}

void NativePortQt::removeNotification() { m_notifier.close(); }
