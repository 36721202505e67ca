#include "main/host_channel.h"

#include "main/host_call_channel.h"

namespace {

HostCallChannel &hostCallChannel()
{
    static HostCallChannel channel(HostChannel::name);
    return channel;
}

} // namespace

QCoro::Task<MethodResult> HostChannel::call(QString method, QVariant arguments)
{
    return hostCallChannel().call(std::move(method), std::move(arguments));
}

void HostChannel::attach(Engine &engine)
{
    hostCallChannel().attach(engine);
}

void HostChannel::setCaller(Caller caller)
{
    hostCallChannel().setCaller(std::move(caller));
}
