#include "views/layout/channel_sidebar_width_state.h"

#include "views/layout/channel_sidebar_width.h"

#include <QTimer>

ChannelSidebarWidthState::ChannelSidebarWidthState(QObject *parent)
    : QObject(parent), m_width(ChannelSidebarWidth::initialWidth)
{
}

void ChannelSidebarWidthState::setWindowWidth(double value)
{
    if (m_windowWidth == value)
        return;
    m_windowWidth = value;
    emit windowWidthChanged();
    sync();
}

void ChannelSidebarWidthState::setCollapsed(bool value)
{
    if (m_collapsed == value)
        return;
    m_collapsed = value;
    emit collapsedChanged();
    setWidth(value ? 0 : resolvedWidth());
}

double ChannelSidebarWidthState::childWidth() const
{
    return m_width > 0 ? m_width : resolvedWidth();
}

double ChannelSidebarWidthState::resolvedWidth() const
{
    return ChannelSidebarWidth::resolvedWidth(m_windowWidth, m_dragged);
}

void ChannelSidebarWidthState::beginResize()
{
    if (m_resizing)
        return;
    m_resizing = true;
    emit resizingChanged();
}

void ChannelSidebarWidthState::dragBy(double dx)
{
    if (m_collapsed)
        return;
    const double next = ChannelSidebarWidth::draggedWidth(m_width, dx, m_windowWidth);
    m_dragged = next;
    if (m_width == next)
        emit widthChanged();
    setWidth(next);
}

void ChannelSidebarWidthState::endResize()
{
    if (!m_resizing)
        return;
    m_resizing = false;
    emit resizingChanged();
}

void ChannelSidebarWidthState::reset()
{
    if (m_collapsed)
        return;
    m_dragged.reset();
    // Unclamped for now; the next sync brings it within the window's bounds.
    setWidth(ChannelSidebarWidth::defaultWidth(m_windowWidth));
    emit widthChanged();
    syncLater();
}

void ChannelSidebarWidthState::setWidth(double value)
{
    if (m_width == value)
        return;
    m_width = value;
    emit widthChanged();
}

void ChannelSidebarWidthState::sync()
{
    if (m_collapsed || m_resizing || m_windowWidth <= 0)
        return;
    setWidth(resolvedWidth());
}

void ChannelSidebarWidthState::syncLater()
{
    if (m_syncQueued)
        return;
    m_syncQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_syncQueued = false;
        sync();
    });
}
