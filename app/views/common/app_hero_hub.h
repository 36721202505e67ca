#pragma once

#include <QJSValue>
#include <QObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariant>
#include <utility>
#include <QtQml/qqmlregistration.h>

// Opens an academy hub from its launcher with a hero flight: the launcher (an item of the
// window whose `heroTag` property holds the tag) grows into the hub, a centred card on wider
// windows and a full-screen page on phone-sized ones, and shrinks back into it on closing. Qt
// has no shared-element transition, so the flight element is an item of the hub's own route in
// the window's overlay. Reached from QML as AppSpatialTransition.showHeroHub.
class AppHeroHub : public QObject {
    Q_OBJECT
public:
    // `builder` is created with `sheet` (true in the full-screen form) and `route` (whose
    // closeWith(result) closes the hub); `callback(result, dismissed)` runs when it closes.
    // Returns the overlay id, 0 when nothing opened (the callback has then run as dismissed).
    static int showHeroHub(QObject *presenter, QQuickItem *context, QQmlComponent *builder, const QString &heroTag,
                           const QVariant &icon, const QJSValue &callback);
    // The shown item of the context's window that carries `tag` in its `heroTag` property.
    static QQuickItem *findHeroTagged(QQuickItem *context, const QString &tag);
    // The shared-element pairs of a route's page: each shown item of `page` with a `heroTag`,
    // with the shown item of the window beneath (outside `route`) that carries the same tag.
    static QList<std::pair<QQuickItem *, QQuickItem *>> heroPairs(QQuickItem *page, QQuickItem *route);
};
