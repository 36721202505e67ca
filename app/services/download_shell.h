#pragma once

#include "korvel_app_export.h"

#include <QString>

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
    // nullptr restores the desktop's.
    static void setOverride(DownloadShell *shell);
};
