#include "main/korvel_app.h"

#include "engine.h"

#include <QDebug>
#include <QQmlApplicationEngine>
#include <QUrl>

int korvelAppRun(Engine &engine, const QStringList &arguments)
{
    Q_UNUSED(arguments);
    QQmlApplicationEngine *qml = engine.qmlEngine();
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
