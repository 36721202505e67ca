#include "services/connectivity_status.h"

QString connectivityStatusText(ConnectivityStatus status)
{
    switch (status) {
    case ConnectivityStatus::connecting:
        return QStringLiteral("ConnectivityStatus.connecting");
    case ConnectivityStatus::online:
        return QStringLiteral("ConnectivityStatus.online");
    case ConnectivityStatus::offline:
        return QStringLiteral("ConnectivityStatus.offline");
    case ConnectivityStatus::serverDown:
        return QStringLiteral("ConnectivityStatus.serverDown");
    }
    return QStringLiteral("ConnectivityStatus.connecting");
}
