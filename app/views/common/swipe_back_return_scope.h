#pragma once

#include "views/common/swipe_back_return_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// Finds the return controller of the swipe-back layout an item sits in: the nearest ancestor
// that carries one in its `swipeBackReturnController` property.
class SwipeBackReturnScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit SwipeBackReturnScope(QObject *parent = nullptr) : QObject(parent) {}

    // Null outside any layout.
    Q_INVOKABLE static SwipeBackReturnController *maybeOf(QQuickItem *item);
};
