#pragma once

#include "korvel_app_export.h"
#include "utils/desktop_tray_icon.h"
#include "utils/desktop_window.h"

#include <QList>
#include <memory>

// The native desktop kit: the main window and the tray. The Qt kit wraps QQuickWindow and
// QSystemTrayIcon; tests install a RecordingDesktopKit. A call that yields nothing (no tray on
// this desktop, no window yet) makes the caller skip its step.
class KORVEL_APP_EXPORT DesktopKit {
public:
    virtual ~DesktopKit() = default;

    // The window of a native handle (the host program's), or nullptr.
    virtual DesktopWindow *windowFromHandle(qint64 handle) = 0;
    // The focused window, else nullptr.
    virtual DesktopWindow *currentWindow() = 0;
    virtual QList<DesktopWindow *> allWindows() = 0;
    // A new tray icon, or none when the desktop has no tray.
    virtual std::unique_ptr<DesktopTrayIcon> createTrayIcon() = 0;
    // An image from a file, or a null icon when it cannot be read.
    virtual QIcon imageFromFile(const QString &path) = 0;

    // The Qt kit, unless a test installed another.
    static DesktopKit &current();
    // nullptr restores the Qt kit.
    static void setOverride(DesktopKit *kit);
};
