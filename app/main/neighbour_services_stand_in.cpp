#include "main/neighbour_services_stand_in.h"

namespace {

QStringList &standInCalls()
{
    static QStringList calls;
    return calls;
}

} // namespace

void NeighbourServicesStandIn::setWindowClosed(bool closed)
{
    standInCalls().append(closed ? QStringLiteral("setWindowClosed true") : QStringLiteral("setWindowClosed false"));
}

void NeighbourServicesStandIn::notifyOfflineOnQuit() { standInCalls().append(QStringLiteral("notifyOfflineOnQuit")); }
void NeighbourServicesStandIn::resetKeepAwake() { standInCalls().append(QStringLiteral("resetKeepAwake")); }
void NeighbourServicesStandIn::clearMentionFormatCache() { standInCalls().append(QStringLiteral("clearMentionFormatCache")); }

QStringList NeighbourServicesStandIn::calls()
{
    return standInCalls();
}

void NeighbourServicesStandIn::clearCalls()
{
    standInCalls().clear();
}


QCoro::Task<void> NeighbourServicesStandIn::notificationSettingsInit()
{
    standInCalls().append(QStringLiteral("notificationSettingsInit"));
    co_return;
}

QCoro::Task<void> NeighbourServicesStandIn::systemNotificationInit()
{
    standInCalls().append(QStringLiteral("systemNotificationInit"));
    co_return;
}

QCoro::Task<void> NeighbourServicesStandIn::keyboardHeightInit()
{
    standInCalls().append(QStringLiteral("keyboardHeightInit"));
    co_return;
}

QCoro::Task<void> NeighbourServicesStandIn::mediaClientInit()
{
    standInCalls().append(QStringLiteral("mediaClientInit"));
    co_return;
}

QCoro::Task<void> NeighbourServicesStandIn::studioInit()
{
    standInCalls().append(QStringLiteral("studioInit"));
    co_return;
}
