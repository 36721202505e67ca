#pragma once

#include <QJSValue>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The presenter behind AppPopupMenuButton, for QML:
//   AppPopupMenu.show(trigger, entries, {offset: Qt.point(0, 36), initialValue: v}, value => ...)
// The menu opens at `trigger` (an item); the callback receives the chosen value, or undefined
// when the menu was dismissed, and is not called when the trigger is destroyed first.
class PopupMenuQmlApi : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppPopupMenu)
    QML_SINGLETON
public:
    explicit PopupMenuQmlApi(QObject *parent = nullptr) : QObject(parent) {}

    // options: offset (a point), initialValue, minWidth (default 220).
    Q_INVOKABLE void show(QObject *trigger, const QVariantList &entries, const QVariantMap &options = {},
                          const QJSValue &callback = QJSValue());
};
