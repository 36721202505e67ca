#include "main/host_channel.h"

#include "engine.h"
#include "method_channel.h"

#include <QCoroTask>

namespace {

HostChannel::Caller &hostCaller()
{
    static HostChannel::Caller caller;
    return caller;
}

} // namespace

QCoro::Task<MethodResult> HostChannel::call(QString method, QVariant arguments)
{
    const Caller caller = hostCaller();
    if (!caller)
        co_return MethodResult::notImplemented();
    MethodResult result = co_await caller(method, arguments);
    co_return result;
}

void HostChannel::attach(Engine &engine)
{
    const MethodChannel channel = engine.channel(name);
    hostCaller() = [channel](QString method, QVariant arguments) -> QCoro::Task<MethodResult> {
        MethodResult result = co_await channel.call(method, arguments);
        co_return result;
    };
}

void HostChannel::setCaller(Caller caller)
{
    hostCaller() = std::move(caller);
}
