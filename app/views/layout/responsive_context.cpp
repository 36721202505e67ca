#include "views/layout/responsive_context.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>

ResponsiveContext::ResponsiveContext(QObject *attachee) : QObject(attachee)
{
    if (auto *item = qobject_cast<QQuickItem *>(attachee)) {
        connect(item, &QQuickItem::windowChanged, this, [this](QQuickWindow *window) { setWindow(window); });
        setWindow(item->window());
    } else if (auto *window = qobject_cast<QWindow *>(attachee)) {
        setWindow(window);
    }
}

void ResponsiveContext::setWindow(QWindow *window)
{
    if (window == m_window)
        return;
    disconnect(m_widthConnection);
    disconnect(m_heightConnection);
    m_window = window;
    if (window) {
        m_widthConnection = connect(window, &QWindow::widthChanged, this, &ResponsiveContext::changed);
        m_heightConnection = connect(window, &QWindow::heightChanged, this, &ResponsiveContext::changed);
    }
    emit changed();
}

ScreenSize::Class ResponsiveContext::boxClass(double boxWidth, double boxHeight, double windowWidth, double windowHeight)
{
    const auto open = [](double v) { return !std::isfinite(v) || v <= 0; };
    return ScreenSize::classify(open(boxWidth) ? windowWidth : boxWidth, open(boxHeight) ? windowHeight : boxHeight);
}
