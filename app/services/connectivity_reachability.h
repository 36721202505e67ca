#pragma once

#include "korvel_app_export.h"
#include "services/api_reachability.h"

#include <vector>

class ConnectivityService;

// The REST client's reachability on the process-wide ConnectivityService (or another one).
class KORVEL_APP_EXPORT ConnectivityReachability final : public ApiReachability {
public:
    // nullptr: ConnectivityService::instance(), taken at each call.
    explicit ConnectivityReachability(ConnectivityService *service = nullptr);

    bool canPerformOnlineAction() const override;
    void reportNetworkSuccess() override;
    void reportServerDown() override;
    void reportNetworkFailure() override;
    void registerOnTransportSwitched(std::function<void()> callback) override;

private:
    ConnectivityService &service() const;

    ConnectivityService *m_service;
};
