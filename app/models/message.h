#pragma once

#include "models/message_reaction.h"
#include "models/ordered_json.h"
#include "models/timestamp.h"
#include "models/user.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <memory>
#include <optional>

// One chat message of a channel or a direct conversation. Its content is message markup in
// which custom emoji, shortcodes and sticker codes may stand inline.
struct Message {
    Q_GADGET
    QML_VALUE_TYPE(message)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString channelId READ channelIdText CONSTANT)
    Q_PROPERTY(QString userId READ userIdText CONSTANT)
    Q_PROPERTY(QString replyToId READ replyToIdText CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)
    Q_PROPERTY(bool isEdited MEMBER isEdited CONSTANT)
    Q_PROPERTY(bool hasAttachments READ hasAttachments CONSTANT)
    Q_PROPERTY(QJsonArray attachments MEMBER attachments CONSTANT)

public:
    qint64 id = 0;
    qint64 channelId = 0;
    qint64 userId = 0; // the author
    std::shared_ptr<const User> user; // the author, shared: pages repeat authors and copies are cheap
    QString content;
    std::optional<qint64> replyToId;
    std::shared_ptr<const Message> replyTo; // the quoted message, when the server sent it
    QJsonArray attachments; // attachment records, each as received
    QList<MessageReaction> reactions;
    bool isEdited = false;
    Timestamp createdAt;
    Timestamp updatedAt;

    static Message fromJson(const QJsonObject &json);
    // The body a message is posted with: "content", then "reply_to_id" and "attachments" when set.
    OrderedJson toJson() const;

    // The fields copyWith can replace; an unset one keeps the current value, so a copy never
    // loses its quoted message, reply id or author.
    struct Changes {
        std::optional<QString> content;
        std::optional<bool> isEdited;
        std::optional<QList<MessageReaction>> reactions;
        std::shared_ptr<const Message> replyTo;
        std::optional<qint64> replyToId;
        std::optional<User> user;
    };
    Message copyWith(const Changes &changes) const;

    QString idText() const { return QString::number(id); }
    QString channelIdText() const { return QString::number(channelId); }
    QString userIdText() const { return QString::number(userId); }
    QString replyToIdText() const { return replyToId ? QString::number(*replyToId) : QString(); }
    bool hasAttachments() const { return !attachments.isEmpty(); }
};

Q_DECLARE_METATYPE(Message)
