#include "utils/desktop_kit.h"

#include "utils/quick_desktop_window.h"
#include "utils/system_tray_icon.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>

namespace {

// The Qt kit: one wrapper per QQuickWindow, made when first asked for and kept with it.
class QtDesktopKit final : public DesktopKit {
public:
    DesktopWindow *windowFromHandle(qint64 handle) override
    {
        if (handle == 0)
            return nullptr;
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (qint64(window->winId()) == handle)
                return wrap(qobject_cast<QQuickWindow *>(window));
        }
        return nullptr;
    }

    DesktopWindow *currentWindow() override
    {
        return wrap(qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow()));
    }

    QList<DesktopWindow *> allWindows() override
    {
        QList<DesktopWindow *> windows;
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (DesktopWindow *wrapped = wrap(qobject_cast<QQuickWindow *>(window)))
                windows.append(wrapped);
        }
        return windows;
    }

    std::unique_ptr<DesktopTrayIcon> createTrayIcon() override
    {
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            return nullptr;
        return std::make_unique<SystemTrayIcon>();
    }

    QIcon imageFromFile(const QString &path) override
    {
        if (!QFileInfo::exists(path))
            return QIcon();
        const QIcon icon(path);
        return icon.availableSizes().isEmpty() && icon.pixmap(16).isNull() ? QIcon() : icon;
    }

private:
    DesktopWindow *wrap(QQuickWindow *window)
    {
        if (!window)
            return nullptr;
        if (QuickDesktopWindow *known = window->findChild<QuickDesktopWindow *>(QString(), Qt::FindDirectChildrenOnly))
            return known;
        return new QuickDesktopWindow(window, window);
    }
};

DesktopKit *&desktopKitOverride()
{
    static DesktopKit *kit = nullptr;
    return kit;
}

} // namespace

DesktopKit &DesktopKit::current()
{
    if (DesktopKit *kit = desktopKitOverride())
        return *kit;
    static QtDesktopKit kit;
    return kit;
}

void DesktopKit::setOverride(DesktopKit *kit)
{
    desktopKitOverride() = kit;
}
