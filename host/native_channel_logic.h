#pragma once

#include "channel_value.h"
#include "native_host_port.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The native channel's side of the host, shared by both backends: method dispatch, argument
// rules, the kept notification payload and the calls to the app after a click.
class NativeChannelLogic {
public:
    using Reply = std::function<void(ChannelAnswer)>;
    struct AppCall {
        std::string method;
        ChannelValue argument;
        bool operator==(const AppCall &) const = default;
    };

    explicit NativeChannelLogic(NativeHostPort &port) : m_port(port) {}

    // Answers exactly once, through `reply` (maybe later for "showNotification").
    void handle(std::string_view method, const ChannelValue &arguments, const Reply &reply);

    // A click on the notification: the window comes to the front; returns the calls to send
    // to the app ("onWindowRestoredFromNative", then the payload when one is kept).
    std::vector<AppCall> notificationClicked();
    // The activate message of a second start.
    std::vector<AppCall> activated();

    const ChannelValue::Map &payload() const { return m_payload; }

private:
    NativeHostPort &m_port;
    ChannelValue::Map m_payload;
};
