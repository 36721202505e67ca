#include "views/common/toast.h"

#include "views/common/menu_overlay.h"
#include "views/common/toast_host.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
const QString kHostViewName = QStringLiteral("appToastHost");
}

ToastHost *AppToast::hostFor(QQuickWindow *window)
{
    if (!window || !window->contentItem())
        return nullptr;
    const QObjectList children = window->contentItem()->children();
    for (QObject *child : children) {
        if (child->objectName() == kHostViewName) {
            if (auto *host = child->findChild<ToastHost *>(QString(), Qt::FindDirectChildrenOnly))
                return host;
        }
    }
    auto *host = new ToastHost;
    QObject *view = createInWindowOverlay(window, QStringLiteral("AppToastHost.qml"),
                                          {{QStringLiteral("host"), QVariant::fromValue(host)}});
    if (!view) {
        delete host;
        return nullptr;
    }
    view->setObjectName(kHostViewName);
    host->setParent(view);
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
