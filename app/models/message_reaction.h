#pragma once

#include "models/user.h"

#include <memory>

#include <QJsonObject>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <optional>

// One user's reaction with one emoji on a message or a forum reply. Views group a message's
// reactions by reactionKey and count the distinct users of each group.
struct MessageReaction {
    Q_GADGET
    QML_VALUE_TYPE(messageReaction)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString userId READ userIdText CONSTANT)
    Q_PROPERTY(QString emoji MEMBER emoji CONSTANT)

public:
    qint64 id = 0;
    qint64 userId = 0;
    std::shared_ptr<const User> user;
    QString emoji; // a Unicode emoji or a custom emoji tag, as sent

    static MessageReaction fromJson(const QJsonObject &json);

    QString idText() const { return QString::number(id); }
    QString userIdText() const { return QString::number(userId); }
    // The identity under which reactions with the same emoji are grouped.
    QString reactionKey() const;
};

Q_DECLARE_METATYPE(MessageReaction)
