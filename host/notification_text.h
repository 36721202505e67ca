#pragma once

#include "channel_value.h"

#include <string>

// What a desktop notification shows for a "showNotification" argument map: the title
// ("Korvel" unless a text is given) and the message passed through the call summary, each
// cut at a code-point boundary to fit the balloon's 63 and 255 UTF-16 units.
struct NotificationText {
    static constexpr std::size_t maxTitleUnits = 63;
    static constexpr std::size_t maxMessageUnits = 255;

    std::u16string title;
    std::u16string message;

    static NotificationText fromArguments(const ChannelValue &arguments);
    std::string titleUtf8() const;
    std::string messageUtf8() const;
};
