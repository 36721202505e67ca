#include "notification_text.h"

#include "call_summary.h"
#include "channel_contract.h"
#include "utf_text.h"

NotificationText NotificationText::fromArguments(const ChannelValue &arguments)
{
    std::string title(HostContract::Native::defaultTitle);
    std::string message;
    if (const auto *t = arguments.member<std::string>(HostContract::Native::keyTitle))
        title = *t;
    if (const auto *m = arguments.member<std::string>(HostContract::Native::keyMessage))
        message = callSummaryText(*m);
    return {UtfText::cutUtf16(UtfText::utf8ToUtf16(title), maxTitleUnits),
            UtfText::cutUtf16(UtfText::utf8ToUtf16(message), maxMessageUnits)};
}

std::string NotificationText::titleUtf8() const { return UtfText::utf16ToUtf8(title); }
std::string NotificationText::messageUtf8() const { return UtfText::utf16ToUtf8(message); }
