#include "views/common/hover_floating_actions_model.h"

#include "config/motion_policy.h"
#include "config/screen_size.h"

#include <QVariantMap>
#include <algorithm>
#include <cmath>

HoverFloatingActionsModel::HoverFloatingActionsModel(QObject *parent) : QObject(parent), m_timer(AppTimer::current()) {}

HoverFloatingActionsModel::~HoverFloatingActionsModel()
{
    cancelTimers();
}

int HoverFloatingActionsModel::animationMs()
{
    return MotionPolicy::duration(kAnimationMs);
}

void HoverFloatingActionsModel::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
    emit windowSizeChanged(); // hoverTracking
    if (!enabled)
        resetNow();
}

void HoverFloatingActionsModel::setItemKey(const QString &key)
{
    if (m_itemKey == key)
        return;
    m_itemKey = key;
    emit itemKeyChanged();
    // The host now stands for another item: nothing of the old one's bar may linger.
    if (barVisible() || m_mounted || held())
        resetNow();
}

void HoverFloatingActionsModel::setAnimationsAllowed(bool allowed)
{
    if (m_animationsAllowed == allowed)
        return;
    m_animationsAllowed = allowed;
    emit animationsAllowedChanged();
    synchronize();
}

void HoverFloatingActionsModel::setWindowWidth(double width)
{
    if (m_windowWidth == width)
        return;
    const bool tracking = hoverTracking();
    m_windowWidth = width;
    emit windowSizeChanged();
    if (tracking && !hoverTracking() && (m_rowHovered || m_barHovered)) {
        setRowHoveredFlag(false);
        setBarHoveredFlag(false);
        synchronize();
    }
}

void HoverFloatingActionsModel::setWindowHeight(double height)
{
    if (m_windowHeight == height)
        return;
    const bool tracking = hoverTracking();
    m_windowHeight = height;
    emit windowSizeChanged();
    if (tracking && !hoverTracking() && (m_rowHovered || m_barHovered)) {
        setRowHoveredFlag(false);
        setBarHoveredFlag(false);
        synchronize();
    }
}

bool HoverFloatingActionsModel::hoverTracking() const
{
    return m_enabled && !ScreenSize::isMobile(m_windowWidth, m_windowHeight);
}

void HoverFloatingActionsModel::setScrollOffset(double offset)
{
    if (m_scrollOffset == offset)
        return;
    m_scrollOffset = offset;
    emit scrollOffsetChanged();
    // A locked bar (a menu open from it) stays through scrolling.
    if (m_watching && m_lockCount == 0 && std::abs(offset - m_scrollStart) > kScrollThreshold)
        resetNow();
}

void HoverFloatingActionsModel::setRowHovered(bool hovered)
{
    if (hovered && !hoverTracking())
        return;
    if (m_rowHovered == hovered)
        return;
    setRowHoveredFlag(hovered);
    synchronize();
}

void HoverFloatingActionsModel::setBarHovered(bool hovered)
{
    if (hovered && !hoverTracking())
        return;
    if (m_barHovered == hovered)
        return;
    setBarHoveredFlag(hovered);
    synchronize();
}

void HoverFloatingActionsModel::setLock(bool locked)
{
    if (locked)
        setLockCount(m_lockCount + 1);
    else if (m_lockCount > 0)
        setLockCount(m_lockCount - 1);
    synchronize();
}

void HoverFloatingActionsModel::synchronize()
{
    if (!m_animationsAllowed) {
        // An inactive page or tab: drop the bar without animating.
        if (barVisible() || m_mounted)
            resetNow();
        return;
    }
    if (held()) {
        cancelTimers();
        setWatching(true);
        setMounted(true);
        setHovered(true);
        return;
    }
    if (!m_hovered && !m_mounted)
        return; // nothing shows: no fade to schedule
    if (m_hideTimer)
        m_timer.cancel(m_hideTimer);
    m_hideTimer = m_timer.schedule(kHideDelayMs, [this] { hideTimerFired(); });
}

void HoverFloatingActionsModel::hideTimerFired()
{
    m_hideTimer = 0;
    if (held())
        return;
    setWatching(false);
    setHovered(false);
    if (m_unmountTimer)
        m_timer.cancel(m_unmountTimer);
    m_unmountTimer = m_timer.schedule(MotionPolicy::duration(kUnmountDelayMs), [this] { unmountTimerFired(); });
}

void HoverFloatingActionsModel::unmountTimerFired()
{
    m_unmountTimer = 0;
    if (held())
        return;
    setMounted(false);
}

void HoverFloatingActionsModel::resetNow()
{
    cancelTimers();
    setWatching(false);
    setRowHoveredFlag(false);
    setBarHoveredFlag(false);
    setLockCount(0);
    setMounted(false);
    setHovered(false);
}

void HoverFloatingActionsModel::cancelTimers()
{
    if (m_hideTimer)
        m_timer.cancel(m_hideTimer);
    if (m_unmountTimer)
        m_timer.cancel(m_unmountTimer);
    m_hideTimer = m_unmountTimer = 0;
}

void HoverFloatingActionsModel::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    const bool visible = barVisible();
    m_hovered = hovered;
    emit hoveredChanged();
    if (visible != barVisible())
        emit barVisibleChanged();
}

void HoverFloatingActionsModel::setLockCount(int count)
{
    if (m_lockCount == count)
        return;
    const bool visible = barVisible();
    m_lockCount = count;
    emit lockCountChanged();
    if (visible != barVisible())
        emit barVisibleChanged();
}

void HoverFloatingActionsModel::setMounted(bool mounted)
{
    if (m_mounted == mounted)
        return;
    m_mounted = mounted;
    emit barMountedChanged();
}

void HoverFloatingActionsModel::setWatching(bool watching)
{
    if (m_watching == watching)
        return;
    m_watching = watching;
    if (watching)
        m_scrollStart = m_scrollOffset; // attaches once: the offset at this moment
    emit watchingScrollChanged();
}

void HoverFloatingActionsModel::setRowHoveredFlag(bool hovered)
{
    if (m_rowHovered == hovered)
        return;
    m_rowHovered = hovered;
    emit rowHoveredChanged();
}

void HoverFloatingActionsModel::setBarHoveredFlag(bool hovered)
{
    if (m_barHovered == hovered)
        return;
    m_barHovered = hovered;
    emit barHoveredChanged();
}

HoverFloatingActionsModel::Placement HoverFloatingActionsModel::place(const QRectF &row, const QSizeF &overlaySize, const QRectF &viewport)
{
    Placement p;
    // A row scaled or collapsed to nothing has no place for a bar.
    if (!(row.width() > 0) || !(row.height() > 0))
        return p;
    const double overlayWidth = overlaySize.width();
    const double overlayHeight = overlaySize.height();
    p.shown = true;
    p.right = std::clamp(overlayWidth - row.right() + kRightInset, 8.0, std::max(8.0, overlayWidth - 120));
    const double wanted = row.top() - kTopLift;
    const bool inViewport = viewport.width() > 0 && viewport.height() > 0;
    if (inViewport) {
        const double lo = viewport.top() + 2;
        p.top = std::clamp(wanted, lo, std::max(lo, viewport.top() + viewport.height() - kBarHeight - 2));
    } else {
        p.top = std::clamp(wanted, 4.0, std::max(4.0, overlayHeight - kBarHeight - 4));
    }
    const double room = (inViewport ? viewport.width() : overlayWidth) - 16;
    p.maxWidth = std::max(96.0, std::min(room, overlayWidth - p.right - 8));
    return p;
}

QVariantMap HoverFloatingActionsModel::placement(const QRectF &row, const QSizeF &overlaySize, const QRectF &viewport)
{
    const Placement p = place(row, overlaySize, viewport);
    return {{QStringLiteral("shown"), p.shown},
            {QStringLiteral("top"), p.top},
            {QStringLiteral("right"), p.right},
            {QStringLiteral("maxWidth"), p.maxWidth}};
}
