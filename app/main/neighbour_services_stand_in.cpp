#include "main/neighbour_services_stand_in.h"

namespace {

QStringList &standInCalls()
{
    static QStringList calls;
    return calls;
}

} // namespace

QStringList NeighbourServicesStandIn::calls()
{
    return standInCalls();
}

void NeighbourServicesStandIn::clearCalls()
{
    standInCalls().clear();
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
