#pragma once

#include "korvel_app_export.h"

#include <QString>

// Reachability's verdict; connecting only until the first one.
enum class ConnectivityStatus { connecting, online, offline, serverDown };

// "ConnectivityStatus.online" and so on.
KORVEL_APP_EXPORT QString connectivityStatusText(ConnectivityStatus status);
