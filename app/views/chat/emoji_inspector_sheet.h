#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// Shows what one emoji is: a dialog on wide windows, a bottom sheet on phones. The react button
// (only with an onReact action) closes the inspector and then calls onReact once.
//
// From QML: EmojiInspectorSheet.show(context, emoji, {hasReacted, onReact}, callback).
class KORVEL_APP_EXPORT EmojiInspectorSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static const QUrl &contentUrl();

    explicit EmojiInspectorSheet(QObject *parent = nullptr) : QObject(parent) {}

    // True when the user pressed the react button.
    static QCoro::Task<bool> show(QPointer<QObject> context, QString emoji, bool hasReacted, bool canReact);
    Q_INVOKABLE int show(QObject *context, const QString &emoji, const QJSValue &options, const QJSValue &callback);

    // The route and its properties for a window of this size.
    static std::pair<QUrl, QVariantMap> route(double windowWidth, double windowHeight, const QString &emoji,
                                              bool hasReacted, bool canReact);
};
