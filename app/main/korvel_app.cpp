#include "main/korvel_app.h"

#include "config/app_fonts.h"
#include "config/theme.h"
#include "engine.h"
#include "main/launch_options.h"
#include "utils/app_settings.h"

#include <QDebug>
#include <QQmlApplicationEngine>
#include <QUrl>

int korvelAppRun(Engine &engine, const QStringList &arguments)
{
    const LaunchOptions options = LaunchOptions::parse(arguments, qgetenv("KORVEL_SERVER"));
    if (!options.error.isEmpty())
        qDebug() << "[Main]" << options.error;
    if (!options.server.isEmpty())
        AppSettings::setBackendUrl(options.server);

    // The UI font and the icon fonts, and the theme, before the first frame.
    if (!AppFonts::registerStartupFonts())
        qDebug() << "[Main] some start-up fonts did not load";
    Theme::instance();

    QQmlApplicationEngine *qml = engine.qmlEngine();
    qml->setInitialProperties({{QStringLiteral("serverAddress"), AppSettings::backendUrl().toString()}});
    const QUrl root(QStringLiteral("qrc:/qt/qml/Korvel/Main.qml"));
    bool failed = false;
    QObject::connect(qml, &QQmlApplicationEngine::objectCreated, qml,
                     [&failed, root](QObject *object, const QUrl &url) {
                         if (!object && url == root)
                             failed = true;
                     });
    qml->load(root);
    if (failed || qml->rootObjects().isEmpty()) {
        qDebug() << "[Main] root view failed to load";
        return 1;
    }
    return engine.exec();
}
