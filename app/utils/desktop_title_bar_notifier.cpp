#include "utils/desktop_title_bar_notifier.h"

#include <QJSEngine>

DesktopTitleBarNotifier &DesktopTitleBarNotifier::instance()
{
    static DesktopTitleBarNotifier *notifier = new DesktopTitleBarNotifier();
    return *notifier;
}

DesktopTitleBarNotifier *DesktopTitleBarNotifier::create(QQmlEngine *, QJSEngine *)
{
    DesktopTitleBarNotifier *notifier = &instance();
    QJSEngine::setObjectOwnership(notifier, QJSEngine::CppOwnership);
    return notifier;
}

void DesktopTitleBarNotifier::setHideTitleBar(bool hide)
{
    if (m_hide == hide)
        return;
    m_hide = hide;
    emit hideTitleBarChanged();
}
