#pragma once

#include <QObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

// Makes a part of a C++ item from a component of its engine (`componentOf(engine)`), in the
// item's own context, owned by C++ and parented to the item (as a child item too when it is
// one). Nullptr while the item has no engine, or when the component makes nothing.
template <typename ComponentOf>
QObject *makeOwnedQuickPart(QQuickItem *owner, ComponentOf &&componentOf)
{
    QQmlEngine *engine = qmlEngine(owner);
    if (!engine)
        return nullptr;
    QQmlContext *context = qmlContext(owner);
    QObject *object = componentOf(engine)->create(context ? context : engine->rootContext());
    if (!object)
        return nullptr;
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    object->setParent(owner);
    if (auto *item = qobject_cast<QQuickItem *>(object))
        item->setParentItem(owner);
    return object;
}
