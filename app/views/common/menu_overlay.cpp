#include "views/common/menu_overlay.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>

namespace {
QQmlEngine *engineBelow(QQuickItem *item, int depth)
{
    if (!item || depth > 3)
        return nullptr;
    if (QQmlEngine *engine = qmlEngine(item))
        return engine;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQmlEngine *engine = engineBelow(child, depth + 1))
            return engine;
    }
    return nullptr;
}
} // namespace

QQmlEngine *engineForWindow(QQuickWindow *window)
{
    if (!window)
        return nullptr;
    if (QQmlEngine *engine = qmlEngine(window))
        return engine;
    if (auto *view = qobject_cast<QQuickView *>(window))
        return view->engine();
    return engineBelow(window->contentItem(), 0);
}

QObject *createInWindowOverlay(QQuickWindow *window, const QString &componentFile,
                               const QVariantMap &properties)
{
    QQmlEngine *engine = engineForWindow(window);
    if (!engine || !window->contentItem())
        return nullptr;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Korvel/") + componentFile));
    if (!component.isReady()) {
        qDebug().noquote() << "[MenuOverlay] Cannot load" << componentFile << component.errorString();
        return nullptr;
    }
    QObject *object = component.beginCreate(engine->rootContext());
    if (!object) {
        qDebug().noquote() << "[MenuOverlay] Cannot create" << componentFile << component.errorString();
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    object->setParent(window->contentItem());
    QVariantMap initial = properties;
    initial.insert(QStringLiteral("parent"), QVariant::fromValue(window->contentItem()));
    component.setInitialProperties(object, initial);
    component.completeCreate();
    return object;
}
