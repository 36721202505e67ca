#include "services/input_channel.h"

#include "engine.h"
#include "method_channel.h"

namespace {

InputChannel::Caller &inputCaller()
{
    static InputChannel::Caller caller;
    return caller;
}

} // namespace

QCoro::Task<MethodResult> InputChannel::call(QString method, QVariant arguments)
{
    const Caller caller = inputCaller();
    if (!caller)
        co_return MethodResult::notImplemented();
    MethodResult result = co_await caller(method, arguments);
    co_return result;
}

void InputChannel::attach(Engine &engine)
{
    const MethodChannel channel = engine.channel(name);
    inputCaller() = [channel](QString method, QVariant arguments) -> QCoro::Task<MethodResult> {
        MethodResult result = co_await channel.call(method, arguments);
        co_return result;
    };
}

void InputChannel::setCaller(Caller caller)
{
    inputCaller() = std::move(caller);
}
