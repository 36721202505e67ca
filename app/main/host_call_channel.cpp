#include "main/host_call_channel.h"

#include "engine.h"
#include "method_channel.h"

QCoro::Task<MethodResult> HostCallChannel::call(QString method, QVariant arguments) const
{
    // A copy: the caller may be replaced while this call waits.
    const Caller caller = m_caller;
    if (!caller)
        co_return MethodResult::notImplemented();
    MethodResult result = co_await caller(method, arguments);
    co_return result;
}

void HostCallChannel::attach(Engine &engine)
{
    const MethodChannel channel = engine.channel(m_name);
    m_caller = [channel](QString method, QVariant arguments) -> QCoro::Task<MethodResult> {
        MethodResult result = co_await channel.call(method, arguments);
        co_return result;
    };
}
