#pragma once

#include <functional>

// The part of reachability the REST client uses: the offline gate, the outcome reports of
// every exchange and the transport-switch hook. Tests give the client a recording one.
class ApiReachability {
public:
    virtual ~ApiReachability() = default;

    // False while the status is offline or serverDown.
    virtual bool canPerformOnlineAction() const = 0;
    virtual void reportNetworkSuccess() = 0;
    virtual void reportServerDown() = 0;
    virtual void reportNetworkFailure() = 0;
    // What an answer's status tells: the server was reached, and whether it is well.
    void reportAnswer(int status)
    {
        if (status >= 200 && status < 500)
            reportNetworkSuccess();
        else if (status >= 500)
            reportServerDown();
    }
    // Runs the callback whenever the active interface kinds switch.
    virtual void registerOnTransportSwitched(std::function<void()> callback) = 0;
};
