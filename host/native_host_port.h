#pragma once

#include "notification_text.h"

#include <cstdint>
#include <functional>

// What a backend does for the native channel; the shared NativeChannelLogic reads the
// arguments and keeps the notification payload.
class NativeHostPort {
public:
    virtual ~NativeHostPort() = default;

    virtual bool hasWindow() = 0;
    virtual std::int64_t windowHandle() = 0;
    virtual void flashAttention(bool start) = 0;
    virtual void showNoActivate() = 0;
    virtual void bringToFront() = 0;
    virtual bool isFocused() = 0;
    virtual void setDarkFrame(bool dark) = 0;
    virtual void setKeepAwake(bool on) = 0;
    // Shows the notification (replacing any earlier one); `done` runs once with whether the
    // desktop took it, possibly later.
    virtual void showNotification(const NotificationText &text, std::function<void(bool)> done) = 0;
    // Removes a notification still shown, if any.
    virtual void removeNotification() = 0;
};
