#pragma once

#include "korvel_app_export.h"

#include <QString>
#include <memory>

class QDBusConnection;

// The desktop's hands for downloaded files: open with the default application, offer the
// "open with" chooser, and show a file in the file manager. Linux: xdg-open and the
// org.freedesktop.FileManager1 interface; programs run with argument lists, never a shell line.
class KORVEL_APP_EXPORT DownloadShell {
public:
    virtual ~DownloadShell() = default;
    virtual bool open(const QString &path) = 0;
    virtual bool openWith(const QString &path) = 0;
    virtual bool reveal(const QString &path) = 0;

    static DownloadShell &current();
    // The desktop's shell over `bus` (the session bus in the app; a private one in tests).
    static std::unique_ptr<DownloadShell> createDesktop(const QDBusConnection &bus);
    // nullptr restores the desktop's.
    static void setOverride(DownloadShell *shell);
};
