#include "engine.h"

#include <QApplication>
#include <QQmlApplicationEngine>

Engine::Engine(int &argc, char **argv)
    : m_app(std::make_unique<QApplication>(argc, argv)),
      m_messenger(std::make_unique<ChannelMessenger>()),
      m_qml(std::make_unique<QQmlApplicationEngine>()),
      m_registrar(std::make_unique<PluginRegistrar>(m_messenger.get(), m_qml.get()))
{
}

Engine::~Engine()
{
    // The QML scene goes before the messenger its objects may still call.
    m_registrar.reset();
    m_qml.reset();
    m_messenger.reset();
}

QStringList Engine::arguments() const
{
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    return args;
}

int Engine::exec()
{
    return QApplication::exec();
}
