#pragma once

#include "models/forum_tag.h"
#include "models/ordered_json.h"
#include "models/timestamp.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <optional>

struct Member;

// One channel of an academy: text, voice, stage, queue, forum or announcement. It may carry the
// signed-in user's own permission value for the channel, which then overrides the member's.
struct Channel {
    Q_GADGET
    QML_VALUE_TYPE(channel)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString academyId READ academyIdText CONSTANT)
    Q_PROPERTY(QString categoryId READ categoryIdText CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(QString topic MEMBER topic CONSTANT)
    Q_PROPERTY(bool isPrivate MEMBER isPrivate CONSTANT)
    Q_PROPERTY(bool isVoiceOrStage READ isVoiceOrStage CONSTANT)

public:
    qint64 id = 0;
    qint64 academyId = 0;
    std::optional<qint64> categoryId;
    std::optional<qint64> groupId; // the study group that owns the channel
    std::optional<QString> groupName;
    QString name;
    QString type = QStringLiteral("text");
    QString topic;
    QString status;
    qint64 userLimit = 0; // 0 or less: no limit
    qint64 position = 0;
    bool isPrivate = false;
    qint64 slowmodeSeconds = 0;
    QString forumLayout = QStringLiteral("list");
    bool forumQaMode = true;
    QString forumDefaultSort = QStringLiteral("active");
    bool forumRequireTag = false;
    QString forumGuidelines;
    QList<ForumTag> forumTags;
    std::optional<qint64> myPermissions;
    Timestamp createdAt;

    // A missing "created_at" reads as the time of parsing.
    static Channel fromJson(const QJsonObject &json);
    // Group name, forum tags, own permissions and creation time are not written.
    OrderedJson toJson() const;

    // The fields copyWith can replace; an unset one keeps the current value, a clear flag empties
    // its field and wins over a value given with it.
    struct Changes {
        std::optional<qint64> categoryId;
        bool clearCategoryId = false;
        std::optional<qint64> groupId;
        bool clearGroupId = false;
        std::optional<QString> groupName;
        bool clearGroupName = false;
        std::optional<QList<ForumTag>> forumTags;
        std::optional<bool> isPrivate;
        std::optional<qint64> myPermissions;
        std::optional<qint64> position;
    };
    Channel copyWith(const Changes &changes) const;

    QString idText() const { return QString::number(id); }
    QString academyIdText() const { return QString::number(academyId); }
    QString categoryIdText() const { return categoryId ? QString::number(*categoryId) : QString(); }

    bool isText() const { return type == QLatin1StringView("text"); }
    bool isVoice() const { return type == QLatin1StringView("voice"); }
    bool isStage() const { return type == QLatin1StringView("stage"); }
    bool isQueue() const { return type == QLatin1StringView("queue"); }
    bool isForum() const { return type == QLatin1StringView("forum"); }
    bool isAnnouncement() const { return type == QLatin1StringView("announcement"); }
    // Every channel with a live room: voice, stage and queue.
    bool isVoiceOrStage() const { return isVoice() || isStage() || isQueue(); }

    // Whether the signed-in user may do `permission` here. Posting in an announcement channel
    // takes a moderator or announcer bit, not the plain send bit.
    bool hasPermission(qint64 permission, const Member *fallbackMember = nullptr, bool isOwner = false) const;
    // Whether the user holds any bit of `mask` here (no announcement rule).
    bool hasAnyPermission(qint64 mask, const Member *member, bool isOwner) const;
};

Q_DECLARE_METATYPE(Channel)
