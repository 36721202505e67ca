#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Asks for one reaction emoji in a 352 × 400 picker anchored to the context. Completes with the
// emoji text (a Unicode emoji or a custom emoji tag), or nothing when dismissed.
//
// From QML: ReactionEmojiPicker.show(context, {onEmojiSelected}, callback). onEmojiSelected(text)
// runs once for a choice and never for a dismissal; callback(result, dismissed) as the kit's
// presenters call it.
class KORVEL_APP_EXPORT ReactionEmojiPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static const QUrl &contentUrl();

    explicit ReactionEmojiPicker(QObject *parent = nullptr) : QObject(parent) {}

    static QCoro::Task<std::optional<QString>> show(QPointer<QObject> context);
    Q_INVOKABLE int show(QObject *context, const QJSValue &options, const QJSValue &callback);

    // The emoji a route's result carries; none for a dismissal or anything that is not text.
    static std::optional<QString> chosenEmoji(const std::optional<QVariant> &result);
};
