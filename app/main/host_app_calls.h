#pragma once

#include "korvel_app_export.h"

#include <QString>
#include <QVariant>
#include <functional>

class ChannelMessenger;
struct MethodCall;

// What the host program calls on the application, on the two "#app" channels: forwarded links
// and notification taps on the native one, text commands and drops on the input one. The engine
// holds one handler per channel, so each feature registers its method here instead.
class KORVEL_APP_EXPORT HostAppCalls {
public:
    static inline const QString nativeChannel = QStringLiteral("com.korvel.windows/native#app");
    static inline const QString inputChannel = QStringLiteral("com.korvel.windows/input#app");

    using Handler = std::function<void(const QVariant &arguments)>;

    // An empty handler removes the method's handler.
    static void setHandler(const QString &channel, const QString &method, Handler handler);
    // Registers the channels' handlers on the engine's messenger.
    static void attach(ChannelMessenger &messenger);
    // Runs the method's handler; false when nobody handles it.
    static bool dispatch(const QString &channel, const MethodCall &call);
};
