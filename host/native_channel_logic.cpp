#include "native_channel_logic.h"

#include "channel_contract.h"

using namespace HostContract::Native;

void NativeChannelLogic::handle(std::string_view method, const ChannelValue &arguments, const Reply &reply)
{
    // Arguments count only as a map; anything else is an empty map.
    static const ChannelValue emptyMap = ChannelValue::Map{};
    const ChannelValue &args = arguments.is<ChannelValue::Map>() ? arguments : emptyMap;
    const bool window = m_port.hasWindow();

    if (method == getWindowHandle) {
        reply(ChannelAnswer::success(window ? m_port.windowHandle() : std::int64_t(0)));
    } else if (method == flashWindowAttention || method == stopWindowAttention) {
        if (window)
            m_port.flashAttention(method == flashWindowAttention);
        reply(ChannelAnswer::success(true));
    } else if (method == showNoActivate) {
        if (window)
            m_port.showNoActivate();
        reply(ChannelAnswer::success(true));
    } else if (method == bringToFront) {
        if (window)
            m_port.bringToFront();
        reply(ChannelAnswer::success(true));
    } else if (method == isWindowFocused) {
        reply(ChannelAnswer::success(window && m_port.isFocused()));
    } else if (method == setTheme) {
        const bool *dark = args.member<bool>(keyIsDark);
        if (window)
            m_port.setDarkFrame(dark ? *dark : true);
        reply(ChannelAnswer::success(true));
    } else if (method == showNotification) {
        m_payload = *args.get<ChannelValue::Map>();
        if (!window) {
            reply(ChannelAnswer::success(false));
            return;
        }
        m_port.removeNotification();
        m_port.showNotification(NotificationText::fromArguments(args),
                                [reply](bool shown) { reply(ChannelAnswer::success(shown)); });
    } else if (method == setKeepScreenOn) {
        const bool *enable = args.member<bool>(keyEnable);
        m_port.setKeepAwake(enable && *enable);
        reply(ChannelAnswer::success(true));
    } else {
        reply(ChannelAnswer::notImplemented());
    }
}

std::vector<NativeChannelLogic::AppCall> NativeChannelLogic::notificationClicked()
{
    m_port.removeNotification();
    std::vector<AppCall> calls = activated();
    if (!m_payload.empty()) {
        calls.push_back({std::string(onNotificationPayloadTapped), ChannelValue(std::move(m_payload))});
        m_payload.clear();
    }
    return calls;
}

std::vector<NativeChannelLogic::AppCall> NativeChannelLogic::activated()
{
    if (m_port.hasWindow())
        m_port.bringToFront();
    return {{std::string(onWindowRestoredFromNative), true}};
}
