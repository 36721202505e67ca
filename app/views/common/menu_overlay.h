#pragma once

#include <QString>
#include <QVariantMap>

class QObject;
class QQmlEngine;
class QQuickWindow;

// Every menu and toast view enters a window through here: the component file of the Korvel
// module is created into the window's overlay layer (a Popup parented to the window's content),
// owned by the window, not yet opened. nullptr when the window is gone, has no QML engine, or
// the component fails to load.
QObject *createInWindowOverlay(QQuickWindow *window, const QString &componentFile,
                               const QVariantMap &properties);

// The QML engine the window's scene was built with, or nullptr.
QQmlEngine *engineForWindow(QQuickWindow *window);
