#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>

class DesktopWindow;

// The one handle on the native main window: from the host program's window handle, else the
// kit's current window, else its first. Once found it is kept for the life of the process.
class KORVEL_APP_EXPORT DesktopWindowHelper {
public:
    // Asks the host for its handle first; start-up calls this, everything else reads current().
    static QCoro::Task<DesktopWindow *> ensureInitialized();
    // The kept window, else the kit's current or first window (then kept); nullptr when none.
    static DesktopWindow *current();
    // Forgets the kept window (tests).
    static void reset();
};
