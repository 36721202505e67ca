#include "services/native_pip_service_stand_in.h"

namespace {

QStringList &standInCalls()
{
    static QStringList calls;
    return calls;
}

} // namespace

void NativePipServiceStandIn::initialize()
{
    standInCalls().append(QStringLiteral("initialize"));
}

QStringList NativePipServiceStandIn::calls()
{
    return standInCalls();
}

void NativePipServiceStandIn::clearCalls()
{
    standInCalls().clear();
}
