#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Stands in for the desktop picker popup until the picker lands: it records each opening (the
// anchor, the tab flags fixed at opening, the size) and shows nothing. Like the popup, it opens
// nothing when the anchor cannot be measured.
class KORVEL_APP_EXPORT MediaPickerOverlayStandIn : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int showCount READ showCount NOTIFY shown)
    Q_PROPERTY(QVariantMap lastRequest READ lastRequest NOTIFY shown)

public:
    static MediaPickerOverlayStandIn *instance();
    static MediaPickerOverlayStandIn *create(QQmlEngine *, QJSEngine *);

    // True when the popup was opened.
    Q_INVOKABLE bool show(QQuickItem *anchor, bool showGifs, bool showStickers, int height = 520, int width = 440);
    int showCount() const { return m_showCount; }
    QVariantMap lastRequest() const { return m_last; }

signals:
    void shown();

private:
    using QObject::QObject;
    int m_showCount = 0;
    QVariantMap m_last;
};
