#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QStringList>

// Stands in for what the root view calls of services that later work builds: start-up steps.
// Each call is recorded by name ("mediaClientInit", ...) and does nothing else.
class KORVEL_APP_EXPORT NeighbourServicesStandIn {
public:
    // What the start-up starts of services that later work builds; each completes at once.
    static QCoro::Task<void> mediaClientInit();
    static QCoro::Task<void> studioInit();

    static QStringList calls();
    static void clearCalls();
};
