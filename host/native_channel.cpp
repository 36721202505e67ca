#include "native_channel.h"

#include "plugin_registrar.h"

void NativeChannel::registerWith(PluginRegistrar &registrar)
{
    registrar.registerPlugin(name, [](PluginRegistrar &r) {
        r.channel(name).setMethodCallHandler([](const MethodCall &, ChannelMessenger::Reply reply) {
            reply(MethodResult::notImplemented());
        });
    });
}
