#pragma once

#include <QJSValue>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The overlay host for QML code that opens its own overlay components (see OverlayHost for
// the component's side of the contract):
//   const id = AppOverlays.open(context, url, properties, function(result, dismissed) {...})
//   AppOverlays.finish(context, id, value); AppOverlays.dismiss(context, id)
// The callback is not called when `context` was destroyed before the result.
class AppOverlays : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit AppOverlays(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE int open(QObject *context, const QUrl &component, const QVariantMap &properties,
                         const QJSValue &callback);
    Q_INVOKABLE bool finish(QObject *context, int id, const QVariant &result);
    Q_INVOKABLE bool dismiss(QObject *context, int id);
    Q_INVOKABLE void dismissAll(QObject *context);
    // How many overlays are open in the context's window (closing ones included).
    Q_INVOKABLE int openCount(QObject *context) const;
    // The object of an open overlay (a dialog's route, say), or null.
    Q_INVOKABLE QObject *overlay(QObject *context, int id) const;
};
