#include "views/common/toast.h"

#include "views/common/overlay_host.h"
#include "views/common/toast_host.h"

#include <QQuickItem>
#include <QQuickWindow>

ToastHost *AppToast::hostFor(QQuickWindow *window)
{
    OverlayHost *overlays = window && window->contentItem() ? OverlayHost::forWindow(window) : nullptr;
    if (!overlays)
        return nullptr;
    QObject *view = overlays->layer(QUrl(QStringLiteral("qrc:/qt/qml/Korvel/AppToastHost.qml")), {});
    if (!view)
        return nullptr;
    auto *host = view->property("host").value<ToastHost *>();
    if (!host) {
        host = new ToastHost(view);
        view->setProperty("host", QVariant::fromValue(host));
    }
    return host;
}

void AppToast::show(QQuickWindow *window, const QString &message, ToastType type, ToastOptions options)
{
    ToastHost *host = hostFor(window);
    if (!host)
        return;
    host->show({message, type, options.actionLabel, options.durationMs, std::move(options.onAction)});
}

void AppToast::info(QQuickWindow *window, const QString &message, int durationMs)
{
    show(window, message, ToastType::info, {{}, {}, durationMs});
}

void AppToast::success(QQuickWindow *window, const QString &message, int durationMs)
{
    show(window, message, ToastType::success, {{}, {}, durationMs});
}

void AppToast::warning(QQuickWindow *window, const QString &message)
{
    show(window, message, ToastType::warning, {{}, {}, ToastHost::kDefaultDurationMs});
}

void AppToast::error(QQuickWindow *window, const QString &message)
{
    show(window, message, ToastType::error, {{}, {}, ToastHost::kErrorDurationMs});
}
