#pragma once

#include "services/api_reachability.h"
#include "services/realtime_reachability.h"

#include <functional>

// Reachability that always allows and ignores every report: for tests whose subject is not
// the offline behaviour.
class OnlineReachability final : public ApiReachability {
public:
    bool canPerformOnlineAction() const override { return true; }
    void reportNetworkSuccess() override {}
    void reportServerDown() override {}
    void reportNetworkFailure() override {}
    void registerOnTransportSwitched(std::function<void()>) override {}
};

// The socket's view of the same: never offline, nobody told.
class OnlineSocketReachability final : public RealtimeReachability {
public:
    bool isOffline() const override { return false; }
    void reportNetworkSuccess() override {}
    void reportWsReconnecting() override {}
    void setCallbacks(std::function<void()>, std::function<void()>) override {}
    void clearCallbacks() override {}
};
