#pragma once

#include "korvel_engine_export.h"

#include "channel_messenger.h"
#include "method_channel.h"

#include <functional>

class QQmlEngine;

// What a platform plug-in gets when the host registers it: the messenger for its channels
// and the QML engine for its types.
class KORVEL_ENGINE_EXPORT PluginRegistrar {
public:
    using Plugin = std::function<void(PluginRegistrar &)>;

    PluginRegistrar(ChannelMessenger *messenger, QQmlEngine *qmlEngine);

    ChannelMessenger *messenger() const { return m_messenger; }
    QQmlEngine *qmlEngine() const { return m_qmlEngine; }
    MethodChannel channel(const QString &name) const { return MethodChannel(m_messenger, name); }

    void registerPlugin(const QString &name, const Plugin &plugin);
    const QStringList &pluginNames() const { return m_names; }

private:
    ChannelMessenger *m_messenger;
    QQmlEngine *m_qmlEngine;
    QStringList m_names;
};
