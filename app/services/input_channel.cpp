#include "services/input_channel.h"

#include "main/host_call_channel.h"

namespace {

HostCallChannel &inputCallChannel()
{
    static HostCallChannel channel(InputChannel::name);
    return channel;
}

} // namespace

QCoro::Task<MethodResult> InputChannel::call(QString method, QVariant arguments)
{
    return inputCallChannel().call(std::move(method), std::move(arguments));
}

void InputChannel::attach(Engine &engine)
{
    inputCallChannel().attach(engine);
}

void InputChannel::setCaller(Caller caller)
{
    inputCallChannel().setCaller(std::move(caller));
}
