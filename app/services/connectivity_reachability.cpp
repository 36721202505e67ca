#include "services/connectivity_reachability.h"

#include "services/connectivity_service.h"

ConnectivityReachability::ConnectivityReachability(ConnectivityService *service) : m_service(service) {}

ConnectivityService &ConnectivityReachability::service() const
{
    return m_service ? *m_service : ConnectivityService::instance();
}

bool ConnectivityReachability::canPerformOnlineAction() const
{
    return service().canPerformOnlineAction();
}

void ConnectivityReachability::reportNetworkSuccess()
{
    service().reportNetworkSuccess();
}

void ConnectivityReachability::reportServerDown()
{
    service().reportServerDown();
}

void ConnectivityReachability::reportNetworkFailure()
{
    service().reportNetworkFailure();
}

void ConnectivityReachability::registerOnTransportSwitched(std::function<void()> callback)
{
    // The service keeps the handle for the life of the process, as the hook is never removed.
    service().registerOnTransportSwitched(ConnectivityService::makeCallback(std::move(callback)));
}
