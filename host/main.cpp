#include "engine.h"
#include "host_qt.h"
#include "main/korvel_app.h"
#include "single_instance_qt.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QWindow>

int main(int argc, char **argv)
{
    Engine engine(argc, argv);

    // A second start hands its arguments to the running instance and leaves.
    const QString serverName = SingleInstanceQt::defaultServerName();
    if (SingleInstanceQt::handOff(serverName, engine.arguments()))
        return 0;
    SingleInstanceQt instance;
    if (!instance.listen(serverName))
        qDebug() << "[Main] single-instance lock unavailable; running without it";

    HostQt host(engine.messenger(), QDBusConnection::sessionBus(), QGuiApplication::clipboard());
    host.registerWith(engine.registrar());
    QObject::connect(&instance, &SingleInstanceQt::activated, &host, &HostQt::activate);
    // The app's root view becomes the host window as soon as it is created.
    QObject::connect(engine.qmlEngine(), &QQmlApplicationEngine::objectCreated, &host, [&host](QObject *object) {
        if (auto *window = qobject_cast<QWindow *>(object))
            host.adoptWindow(window);
    });
    return korvelAppRun(engine, engine.arguments());
}
