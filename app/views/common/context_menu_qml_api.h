#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// AppContextMenu for QML:
//   AppContextMenu.show(item, entries, {globalPosition: point.scenePosition}, value => ...)
// The callback receives the chosen value, or undefined when the menu was dismissed; it is not
// called when `item` is destroyed before the answer.
class ContextMenuQmlApi : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppContextMenu)
    QML_SINGLETON
public:
    explicit ContextMenuQmlApi(QObject *parent = nullptr) : QObject(parent) {}

    // options: position ({left, top, right, bottom} from the window's edges) or globalPosition
    // (a point in window coordinates), minWidth (default 212), maxWidth, triggerHaptic (default
    // true).
    Q_INVOKABLE void show(QObject *context, const QVariantList &entries, const QVariantMap &options,
                          const QJSValue &callback = QJSValue());
    // {left, top, right, bottom} for a menu at a point of the context's window.
    Q_INVOKABLE QVariantMap positionFromOffset(QObject *context, const QPointF &offset) const;
};
