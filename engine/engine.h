#pragma once

#include "korvel_engine_export.h"

#include "channel_messenger.h"
#include "method_channel.h"
#include "plugin_registrar.h"

#include <QStringList>
#include <memory>

class QGuiApplication;
class QQmlApplicationEngine;

// The UI engine: the application object (a QApplication, since the tray menu is a widget), the QML engine and the channel messenger the host
// and the application share. Construct it once per process, before any other Qt object.
class KORVEL_ENGINE_EXPORT Engine {
public:
    Engine(int &argc, char **argv);
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    QGuiApplication *application() const { return m_app.get(); }
    QQmlApplicationEngine *qmlEngine() const { return m_qml.get(); }
    ChannelMessenger *messenger() const { return m_messenger.get(); }
    PluginRegistrar &registrar() { return *m_registrar; }
    MethodChannel channel(const QString &name) const { return MethodChannel(m_messenger.get(), name); }

    // The arguments after the program name.
    QStringList arguments() const;

    int exec();

private:
    std::unique_ptr<QGuiApplication> m_app;
    std::unique_ptr<ChannelMessenger> m_messenger;
    std::unique_ptr<QQmlApplicationEngine> m_qml;
    std::unique_ptr<PluginRegistrar> m_registrar;
};
