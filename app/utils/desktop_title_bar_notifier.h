#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// The flag with which full-window views (lightboxes, the call video player) hide the window
// chrome's title bar while they are open; false at start.
class KORVEL_APP_EXPORT DesktopTitleBarNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hideTitleBar READ hideTitleBar WRITE setHideTitleBar NOTIFY hideTitleBarChanged)

public:
    static DesktopTitleBarNotifier &instance();
    static DesktopTitleBarNotifier *create(QQmlEngine *, QJSEngine *);

    bool hideTitleBar() const { return m_hide; }
    void setHideTitleBar(bool hide);

signals:
    void hideTitleBarChanged();

private:
    DesktopTitleBarNotifier() = default;
    bool m_hide = false;
};
