#include "services/connectivity_realtime_reachability.h"

ConnectivityRealtimeReachability::ConnectivityRealtimeReachability(ConnectivityService *service) : m_service(service)
{
}

ConnectivityRealtimeReachability::~ConnectivityRealtimeReachability()
{
    clearCallbacks();
}

ConnectivityService &ConnectivityRealtimeReachability::service() const
{
    return m_service ? *m_service : ConnectivityService::instance();
}

bool ConnectivityRealtimeReachability::isOffline() const
{
    return service().status() == ConnectivityStatus::offline;
}

void ConnectivityRealtimeReachability::reportNetworkSuccess()
{
    service().reportNetworkSuccess();
}

void ConnectivityRealtimeReachability::reportWsReconnecting()
{
    service().reportWsReconnecting();
}

void ConnectivityRealtimeReachability::setCallbacks(std::function<void()> networkRestored,
                                                    std::function<void()> interfaceSwitched)
{
    clearCallbacks();
    m_restored = ConnectivityService::makeCallback(std::move(networkRestored));
    m_switched = ConnectivityService::makeCallback(std::move(interfaceSwitched));
    service().registerOnReconnected(m_restored);
    service().registerOnTransportSwitched(m_switched);
}

void ConnectivityRealtimeReachability::clearCallbacks()
{
    if (m_restored)
        service().unregisterOnReconnected(m_restored);
    if (m_switched)
        service().unregisterOnTransportSwitched(m_switched);
    m_restored.reset();
    m_switched.reset();
}
