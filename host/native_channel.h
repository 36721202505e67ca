#pragma once

#include <QString>

class PluginRegistrar;

// The host's window-control channel. Its methods arrive with the window work; until then
// every call answers "not implemented".
class NativeChannel {
public:
    static inline const QString name = QStringLiteral("com.korvel.windows/native");
    static void registerWith(PluginRegistrar &registrar);
};
