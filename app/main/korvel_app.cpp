#include "main/korvel_app.h"

#include "config/app_fonts.h"
#include "config/theme.h"
#include "engine.h"
#include "main/launch_options.h"
#include "utils/app_settings.h"
#include "views/common/overlay_host.h"

#include <QDebug>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

QStringList applyLaunchSettings(const QStringList &arguments)
{
    const LaunchOptions options = LaunchOptions::parse(arguments, qgetenv("KORVEL_SERVER"));
    if (!options.error.isEmpty())
        qDebug().noquote() << QStringLiteral("[Main] ") + options.error;
    if (!options.serverSource.isEmpty())
        AppSettings::setBackendUrl(options.server, options.serverSource);

    // A refused address keeps its default; the person who set it should see why.
    QStringList notices;
    for (const AppSettings::Refusal &refusal : AppSettings::refusals()) {
        notices.append(refusal.summary());
        qDebug().noquote() << QStringLiteral("[Main] Setting refused, ") + refusal.summary();
    }
    return notices;
}

int korvelAppRun(Engine &engine, const QStringList &arguments)
{
    const QStringList notices = applyLaunchSettings(arguments);

    // The UI font and the icon fonts, and the theme, before the first frame.
    if (!AppFonts::registerStartupFonts())
        qDebug() << "[Main] some start-up fonts did not load";
    Theme::instance();

    QQmlApplicationEngine *qml = engine.qmlEngine();
    // Shown without user information, query or fragment, which may carry a secret.
    const QString server =
        AppSettings::backendUrl().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    qml->setInitialProperties({{QStringLiteral("serverAddress"), server}, {QStringLiteral("settingNotices"), notices}});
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
    // Dialogs, sheets, toasts and menus of the main window open through its overlay host.
    OverlayHost::install(qobject_cast<QQuickWindow *>(qml->rootObjects().constFirst()), qml);
    return engine.exec();
}
