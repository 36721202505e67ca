#pragma once

#include "korvel_app_export.h"
#include "models/message.h"
#include "models/ordered_json.h"
#include "models/timestamp.h"
#include "models/user.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <algorithm>
#include <climits>
#include <optional>

// One direct conversation of the conversation list, keyed by the other person's id.
struct KORVEL_APP_EXPORT DmConversation {
    Q_GADGET
    Q_PROPERTY(QString partnerId READ partnerIdText CONSTANT)
    Q_PROPERTY(int unreadCount READ unreadCountInt CONSTANT)
    Q_PROPERTY(bool hasLastMessage READ hasLastMessage CONSTANT)

public:
    qint64 partnerId = 0; // the recipient: the other person
    std::optional<User> recipient;
    std::optional<Message> lastMessage;
    std::optional<Timestamp> lastMessageAt;
    qint64 unreadCount = 0;

    DmConversation() = default;
    // A conversation known only locally (started by a send or a socket event).
    DmConversation(qint64 partnerId, std::optional<User> recipient, qint64 unreadCount = 0);

    static DmConversation fromJson(const QJsonObject &json);
    OrderedJson toJson() const;

    struct Changes {
        std::optional<User> recipient;
        std::optional<Message> lastMessage;
        bool clearLastMessage = false; // wins over lastMessage
        std::optional<Timestamp> lastMessageAt;
        std::optional<qint64> unreadCount;
    };
    // The partner id always stays; an unset field keeps its value.
    DmConversation copyWith(const Changes &changes) const;

    QString partnerIdText() const { return QString::number(partnerId); }
    int unreadCountInt() const { return int(std::clamp<qint64>(unreadCount, 0, INT_MAX)); }
    bool hasLastMessage() const { return lastMessage.has_value(); }
};

Q_DECLARE_METATYPE(DmConversation)
