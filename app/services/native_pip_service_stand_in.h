#pragma once

#include "korvel_app_export.h"

#include <QStringList>

// Stands in for the pop-out call window service until the call overlays exist: `initialize`
// is recorded and the window is never shown.
class KORVEL_APP_EXPORT NativePipServiceStandIn {
public:
    static void initialize();
    // On while the pop-out call window is shown; the stand-in never shows it.
    static bool isShown() { return false; }

    static QStringList calls();
    static void clearCalls();
};
