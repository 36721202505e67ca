#include "views/layout/window_chrome.h"

#include "l10n/app_localizations.h"
#include "services/update_service.h"
#include "utils/app_timer.h"

#include <QQuickItem>

#include <QQuickWindow>
#include <algorithm>

WindowChrome::WindowChrome(QObject *parent)
    : QObject(parent), m_onRestored([] { UpdateService::instance().onWindowRestored(); })
{
}

WindowChrome::~WindowChrome()
{
    for (const quint64 id : std::as_const(m_pendingTooltips))
        AppTimer::current().cancel(id);
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
}

void WindowChrome::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_window = window;
    if (window) {
        m_connections << connect(window, &QWindow::windowStateChanged, this, &WindowChrome::onWindowStateChanged);
        m_connections << connect(window, &QWindow::activeChanged, this, &WindowChrome::onAnyWindowEvent);
        m_connections << connect(window, &QWindow::visibleChanged, this, &WindowChrome::onAnyWindowEvent);
        m_connections << connect(window, &QWindow::xChanged, this, &WindowChrome::onAnyWindowEvent);
        m_connections << connect(window, &QWindow::yChanged, this, &WindowChrome::onAnyWindowEvent);
        m_connections << connect(window, &QWindow::widthChanged, this, &WindowChrome::onAnyWindowEvent);
        m_connections << connect(window, &QWindow::heightChanged, this, &WindowChrome::onAnyWindowEvent);
    }
    const Qt::WindowStates states = window ? window->windowStates() : Qt::WindowStates();
    m_maximized = states.testFlag(Qt::WindowMaximized);
    m_fullScreen = states.testFlag(Qt::WindowFullScreen);
    emit windowChanged();
    emit stateChanged();
}

void WindowChrome::onWindowStateChanged()
{
    if (!m_window)
        return;
    const Qt::WindowStates states = m_window->windowStates();
    const bool wasMaximized = m_maximized;
    const bool wasMinimized = !m_restored;
    m_maximized = states.testFlag(Qt::WindowMaximized);
    m_fullScreen = states.testFlag(Qt::WindowFullScreen);
    m_restored = !states.testFlag(Qt::WindowMinimized);
    onAnyWindowEvent();
    emit stateChanged();
    // Back from minimised or from maximised: a chance to look for an update.
    if (((wasMaximized && !m_maximized) || wasMinimized) && m_restored && m_onRestored)
        m_onRestored();
}

void WindowChrome::onAnyWindowEvent()
{
    clearTooltip();
    emit windowEvent();
}

QPointF WindowChrome::tooltipPosition(double anchorX, double anchorBottom, double width, double height, double layerWidth,
                                      double layerHeight)
{
    const double x = std::clamp(anchorX - width / 2, tooltipEdge, std::max(tooltipEdge, layerWidth - width - tooltipEdge));
    const double y = std::clamp(anchorBottom + tooltipGap, 0.0, std::max(0.0, layerHeight - height - tooltipEdge));
    return {x, y};
}

void WindowChrome::minimize()
{
    if (m_window)
        m_window->showMinimized();
}

void WindowChrome::toggleMaximize()
{
    if (!m_window)
        return;
    if (m_window->windowStates().testFlag(Qt::WindowMaximized))
        m_window->showNormal();
    else
        m_window->showMaximized();
}

void WindowChrome::close()
{
    // The root view turns the close request into hiding to the tray.
    if (m_window)
        m_window->close();
}

QVariantList WindowChrome::systemMenuEntries() const
{
    const AppLocalizations &t = AppLocalizations::current();
    const Qt::WindowStates states = m_window ? m_window->windowStates() : Qt::WindowStates();
    const bool enlarged = states.testFlag(Qt::WindowMaximized) || states.testFlag(Qt::WindowFullScreen);
    const bool has = m_window != nullptr;
    const auto entry = [](const char *value, const QString &label, bool enabled) {
        return QVariantMap{{QStringLiteral("kind"), QStringLiteral("item")},
                           {QStringLiteral("value"), QString::fromLatin1(value)},
                           {QStringLiteral("label"), label},
                           {QStringLiteral("enabled"), enabled}};
    };
    return {entry("restore", t.restoreWindow(), has && enlarged),
            entry("minimize", t.minimize(), has),
            entry("maximize", t.maximize(), has && !states.testFlag(Qt::WindowMaximized)),
            QVariantMap{{QStringLiteral("kind"), QStringLiteral("divider")}},
            entry("close", t.close(), has)};
}

void WindowChrome::runSystemMenuAction(const QString &value)
{
    if (!m_window)
        return;
    if (value == QLatin1String("restore"))
        m_window->showNormal();
    else if (value == QLatin1String("minimize"))
        minimize();
    else if (value == QLatin1String("maximize"))
        m_window->showMaximized();
    else if (value == QLatin1String("close"))
        close();
}

void WindowChrome::startDrag()
{
    if (m_window)
        m_window->startSystemMove();
}

void WindowChrome::showTooltip(QObject *owner, const QString &text, const QRectF &ownerRectInWindow)
{
    if (!owner || text.isEmpty())
        return;
    m_tooltipOwner = owner;
    m_tooltipText = text;
    m_anchorX = ownerRectInWindow.center().x();
    m_anchorBottom = ownerRectInWindow.bottom();
    emit tooltipChanged();
}

void WindowChrome::hideTooltip(QObject *owner)
{
    // Leaving one button never takes down another's tooltip.
    if (!owner || owner != m_tooltipOwner)
        return;
    clearTooltip();
}

void WindowChrome::clearTooltip()
{
    if (!m_tooltipOwner && m_tooltipText.isEmpty())
        return;
    m_tooltipOwner = nullptr;
    m_tooltipText.clear();
    emit tooltipChanged();
}

void WindowChrome::scheduleTooltip(QQuickItem *button, const QString &text)
{
    if (!button)
        return;
    if (const auto pending = m_pendingTooltips.take(button))
        AppTimer::current().cancel(pending);
    if (text.isEmpty())
        return;
    const QPointer<QQuickItem> target(button);
    m_pendingTooltips.insert(button, AppTimer::current().schedule(tooltipDelayMs, [this, target, text, button] {
        m_pendingTooltips.remove(button);
        if (!target || !target->isVisible() || !target->property("hovered").toBool())
            return;
        showTooltip(target, text, target->mapRectToScene(QRectF(0, 0, target->width(), target->height())));
    }));
}

void WindowChrome::cancelTooltip(QQuickItem *button)
{
    if (!button)
        return;
    if (const auto pending = m_pendingTooltips.take(button))
        AppTimer::current().cancel(pending);
    hideTooltip(button);
}
