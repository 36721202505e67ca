#pragma once

#include <functional>

// The part of reachability the socket uses: whether the device is offline, the outcome
// reports, and the network-restored and interface-switched callbacks.
class RealtimeReachability {
public:
    virtual ~RealtimeReachability() = default;

    virtual bool isOffline() const = 0;
    virtual void reportNetworkSuccess() = 0;
    virtual void reportWsReconnecting() = 0;
    // Replaces earlier callbacks; clearCallbacks() removes them.
    virtual void setCallbacks(std::function<void()> networkRestored, std::function<void()> interfaceSwitched) = 0;
    virtual void clearCallbacks() = 0;
};
