#pragma once

#include "korvel_app_export.h"

#include <QString>
#include <optional>

// One desktop notice about another user's channel message that concerns the signed-in user.
struct ChannelMessageNotice {
    std::optional<QString> avatarUrl;
    QString avatarFallback; // "@", "↩" or the reactor's name
    QString cardId;         // "mention_<id>", "reply_<id>", "reaction_<id>_<emoji>"
    QString body;           // message markup
    qint64 messageId = 0;
    QString kind = QStringLiteral("channel");
    QString title;
    QString type; // "mention", "reply" or "reaction"
    qint64 channelId = 0;
};

// What the channel message store asks of the desktop notification service: the service shows
// the notice when the user's settings allow its type and the window is not focused.
class KORVEL_APP_EXPORT MessageNotifier {
public:
    virtual ~MessageNotifier() = default;
    virtual void notifyMessage(const ChannelMessageNotice &notice) = 0;

    // The process's notifier; the recording stand-in until the notification service sets itself.
    static MessageNotifier &current();
    static void setCurrent(MessageNotifier *notifier);
};
