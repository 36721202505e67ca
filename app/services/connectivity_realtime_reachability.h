#pragma once

#include "korvel_app_export.h"
#include "services/connectivity_service.h"
#include "services/realtime_reachability.h"

// The socket's reachability on the process-wide ConnectivityService (or another one).
class KORVEL_APP_EXPORT ConnectivityRealtimeReachability final : public RealtimeReachability {
public:
    // nullptr: ConnectivityService::instance().
    explicit ConnectivityRealtimeReachability(ConnectivityService *service = nullptr);
    ~ConnectivityRealtimeReachability() override;

    bool isOffline() const override;
    void reportNetworkSuccess() override;
    void reportWsReconnecting() override;
    void setCallbacks(std::function<void()> networkRestored, std::function<void()> interfaceSwitched) override;
    void clearCallbacks() override;

private:
    ConnectivityService &service() const;

    ConnectivityService *m_service;
    ConnectivityService::Callback m_restored;
    ConnectivityService::Callback m_switched;
};
