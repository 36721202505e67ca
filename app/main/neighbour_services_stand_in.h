#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QStringList>

// Stands in for what the root view and the tray call of services that later work builds: the
// caches cleared under memory pressure and start-up steps. Each call is recorded by name
// ("clearMentionFormatCache", ...) and does nothing else.
class KORVEL_APP_EXPORT NeighbourServicesStandIn {
public:
    static void clearMentionFormatCache();
    // What the start-up starts of services that later work builds; each completes at once.
    static QCoro::Task<void> mediaClientInit();
    static QCoro::Task<void> studioInit();

    static QStringList calls();
    static void clearCalls();
};
