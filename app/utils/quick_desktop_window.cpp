#include "utils/quick_desktop_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindowStateChangeEvent>

QuickDesktopWindow::QuickDesktopWindow(QQuickWindow *window, QObject *parent)
    : DesktopWindow(parent), m_window(window), m_states(window ? window->windowStates() : Qt::WindowNoState)
{
    if (!window)
        return;
    window->installEventFilter(this);
    QObject::connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        dispatch(visible ? DesktopWindowEvent::Kind::shown : DesktopWindowEvent::Kind::hidden);
    });
}

void QuickDesktopWindow::setTitleBarHidden()
{
    if (m_window)
        m_window->setFlag(Qt::FramelessWindowHint, true);
}

void QuickDesktopWindow::setSize(QSize size)
{
    if (m_window)
        m_window->resize(size);
}

void QuickDesktopWindow::setMinimumSize(QSize size)
{
    if (m_window)
        m_window->setMinimumSize(size);
}

void QuickDesktopWindow::center()
{
    if (!m_window)
        return;
    QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = m_window->geometry();
    frame.moveCenter(screen->availableGeometry().center());
    m_window->setPosition(frame.topLeft());
}

void QuickDesktopWindow::setVisibleInTaskbar(bool visible)
{
    // A tool window is left out of the taskbar; a normal window is in it.
    if (m_window)
        m_window->setFlag(Qt::Tool, !visible);
}

void QuickDesktopWindow::setBackgroundColor(const QColor &color)
{
    if (m_window)
        m_window->setColor(color);
}

void QuickDesktopWindow::show()
{
    if (m_window)
        m_window->show();
}

void QuickDesktopWindow::hide()
{
    if (m_window)
        m_window->hide();
}

void QuickDesktopWindow::focus()
{
    if (!m_window)
        return;
    m_window->raise();
    m_window->requestActivate();
}

void QuickDesktopWindow::minimize()
{
    if (m_window)
        m_window->showMinimized();
}

void QuickDesktopWindow::maximize()
{
    if (m_window)
        m_window->showMaximized();
}

void QuickDesktopWindow::unmaximize()
{
    if (m_window)
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMaximized);
}

void QuickDesktopWindow::restore()
{
    if (m_window)
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
}

void QuickDesktopWindow::leaveFullScreen()
{
    if (m_window)
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowFullScreen);
}

void QuickDesktopWindow::close()
{
    if (m_window)
        m_window->close();
}

void QuickDesktopWindow::startSystemMove()
{
    if (m_window)
        m_window->startSystemMove();
}

bool QuickDesktopWindow::isMaximized() const
{
    return m_window && m_window->windowStates().testFlag(Qt::WindowMaximized);
}

bool QuickDesktopWindow::isMinimized() const
{
    return m_window && m_window->windowStates().testFlag(Qt::WindowMinimized);
}

bool QuickDesktopWindow::isFullScreen() const
{
    return m_window && m_window->windowStates().testFlag(Qt::WindowFullScreen);
}

bool QuickDesktopWindow::isVisible() const
{
    return m_window && m_window->isVisible();
}

bool QuickDesktopWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Close) {
            if (dispatch(DesktopWindowEvent::Kind::closeRequested)) {
                event->ignore();
                return true;
            }
        } else if (event->type() == QEvent::WindowStateChange) {
            onStateChanged(static_cast<QWindowStateChangeEvent *>(event)->oldState());
        } else if (event->type() == QEvent::FocusIn) {
            dispatch(DesktopWindowEvent::Kind::focused);
        }
    }
    return DesktopWindow::eventFilter(watched, event);
}

void QuickDesktopWindow::onStateChanged(Qt::WindowStates previous)
{
    const Qt::WindowStates now = m_window->windowStates();
    m_states = now;
    using Kind = DesktopWindowEvent::Kind;
    if (now.testFlag(Qt::WindowFullScreen) && !previous.testFlag(Qt::WindowFullScreen))
        dispatch(Kind::enteredFullScreen);
    else if (!now.testFlag(Qt::WindowFullScreen) && previous.testFlag(Qt::WindowFullScreen))
        dispatch(Kind::exitedFullScreen);
    if (now.testFlag(Qt::WindowMaximized) && !previous.testFlag(Qt::WindowMaximized))
        dispatch(Kind::maximized);
    else if (now.testFlag(Qt::WindowMinimized) && !previous.testFlag(Qt::WindowMinimized))
        dispatch(Kind::minimized);
    else if (now == Qt::WindowNoState || now == Qt::WindowActive)
        dispatch(Kind::restored);
}
