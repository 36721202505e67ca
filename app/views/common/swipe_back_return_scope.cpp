#include "views/common/swipe_back_return_scope.h"

#include <QQuickItem>

SwipeBackReturnController *SwipeBackReturnScope::maybeOf(QQuickItem *item)
{
    for (QQuickItem *at = item ? item->parentItem() : nullptr; at; at = at->parentItem()) {
        const QVariant value = at->property("swipeBackReturnController");
        if (auto *controller = qobject_cast<SwipeBackReturnController *>(value.value<QObject *>()))
            return controller;
    }
    return nullptr;
}
