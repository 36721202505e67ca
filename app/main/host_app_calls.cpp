#include "main/host_app_calls.h"

#include "channel_messenger.h"
#include "method_call.h"

#include <QHash>

namespace {

using HostAppHandlers = QHash<QString, QHash<QString, HostAppCalls::Handler>>;

HostAppHandlers &hostAppHandlers()
{
    static HostAppHandlers handlers;
    return handlers;
}

} // namespace

void HostAppCalls::setHandler(const QString &channel, const QString &method, Handler handler)
{
    if (handler)
        hostAppHandlers()[channel].insert(method, std::move(handler));
    else if (auto it = hostAppHandlers().find(channel); it != hostAppHandlers().end())
        it->remove(method);
}

bool HostAppCalls::dispatch(const QString &channel, const MethodCall &call)
{
    const auto channelIt = hostAppHandlers().constFind(channel);
    if (channelIt == hostAppHandlers().cend())
        return false;
    const auto methodIt = channelIt->constFind(call.method);
    if (methodIt == channelIt->cend())
        return false;
    // A copy: the handler may replace itself while it runs.
    const Handler handler = *methodIt;
    handler(call.arguments);
    return true;
}

void HostAppCalls::attach(ChannelMessenger &messenger)
{
    for (const QString &channel : {nativeChannel, inputChannel}) {
        messenger.setHandler(channel, [channel](const MethodCall &call, ChannelMessenger::Reply reply) {
            const bool handled = dispatch(channel, call);
            if (reply)
                reply(handled ? MethodResult::success({}) : MethodResult::notImplemented());
        });
    }
}
