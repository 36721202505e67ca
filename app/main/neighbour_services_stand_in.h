#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QStringList>

// Stands in for what the root view and the tray call of services that later work builds: the
// presence automation, the sounds, keep-awake, and the caches cleared under memory pressure.
// Each call is recorded by name ("setWindowClosed true", "clearFirstFrameCache", ...) and does
// nothing else.
class KORVEL_APP_EXPORT NeighbourServicesStandIn {
public:
    static void setWindowClosed(bool closed);
    static void notifyOfflineOnQuit();
    static void resetKeepAwake();
    static void clearMentionFormatCache();
    // What the start-up starts of services that later work builds; each completes at once.
    static QCoro::Task<void> notificationSettingsInit();
    static QCoro::Task<void> systemNotificationInit();
    static QCoro::Task<void> keyboardHeightInit();
    static QCoro::Task<void> mediaClientInit();
    static QCoro::Task<void> studioInit();

    static QStringList calls();
    static void clearCalls();
};
