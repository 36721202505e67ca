#pragma once

#include "korvel_app_export.h"

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Who reacted to a message: a bottom sheet on phones (0.8 of the height at most), a dialog
// elsewhere (at most 540 wide and 520 high).
//
// From QML: ReactionDetailsSheet.show(context, {message, members, currentUser, currentUserId,
// initialEmoji, onToggleReaction(emoji, add), onUserTap(user)}, callback). The two actions run
// while the sheet is open; callback(undefined, dismissed) when it closes.
class KORVEL_APP_EXPORT ReactionDetailsSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static const QUrl &contentUrl();

    explicit ReactionDetailsSheet(QObject *parent = nullptr) : QObject(parent) {}

    // The route and its properties for a window of this size.
    static std::pair<QUrl, QVariantMap> route(double windowWidth, double windowHeight, const QVariantMap &content);
    Q_INVOKABLE int show(QObject *context, const QJSValue &options, const QJSValue &callback);
    // The dialog's size in a window: width and maximum height.
    Q_INVOKABLE static QSizeF dialogSize(double windowWidth, double windowHeight, double bottomInset, bool mobile);
    // A message record holding only reactions ({userId, emoji, username}), for owners without
    // one (forum replies, the sample readout).
    Q_INVOKABLE static QVariant messageWithReactions(const QString &messageId, const QVariantList &reactions);
};
