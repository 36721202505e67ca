#pragma once

#include <QJSValue>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// showAppDropupMenu for QML:
//   AppDropupMenu.show(item, entries, 310, 256, {anchorItem: button}, value => ...)
// The callback receives the chosen value, or undefined when the menu was dismissed; it is not
// called when `item` is destroyed before the answer.
class DropupMenuQmlApi : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppDropupMenu)
    QML_SINGLETON
public:
    explicit DropupMenuQmlApi(QObject *parent = nullptr) : QObject(parent) {}

    // options: anchorRect (a rect in window coordinates), anchorItem (the anchoring view).
    Q_INVOKABLE void show(QObject *context, const QVariantList &entries, double maxWidth, double minWidth,
                          const QVariantMap &options = {}, const QJSValue &callback = QJSValue());
};
