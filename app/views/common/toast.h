#pragma once

#include "korvel_app_export.h"
#include "views/common/toast_type.h"

#include <QString>
#include <functional>

class QQuickWindow;
class ToastHost;

struct ToastOptions {
    // Both are needed for the action button.
    QString actionLabel;
    std::function<void()> onAction;
    int durationMs = 3000;
};

// Short notices at the bottom of a window; a new one replaces the one shown. Nothing happens
// when the window is gone or hosts no QML scene. The calls do not wait for the toast.
class KORVEL_APP_EXPORT AppToast {
public:
    static void show(QQuickWindow *window, const QString &message, ToastType type, ToastOptions options = {});
    static void info(QQuickWindow *window, const QString &message, int durationMs = 3000);
    static void success(QQuickWindow *window, const QString &message, int durationMs = 3000);
    static void warning(QQuickWindow *window, const QString &message);
    static void error(QQuickWindow *window, const QString &message);

    // The window's toast host, made (with its view in the window's overlay) on first use;
    // nullptr when the window is gone or hosts no QML scene.
    static ToastHost *hostFor(QQuickWindow *window);
};
