#pragma once

#include "models/ordered_json.h"
#include "models/timestamp.h"
#include "models/user.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

// One community of the platform as the server sends it.
struct Academy {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString iconUrl MEMBER iconUrl CONSTANT)
    Q_PROPERTY(QString bannerUrl MEMBER bannerUrl CONSTANT)
    Q_PROPERTY(QString ownerId READ ownerIdText CONSTANT)
    Q_PROPERTY(QString category MEMBER category CONSTANT)
    Q_PROPERTY(bool isRestricted MEMBER isRestricted CONSTANT)
    Q_PROPERTY(bool isPublic MEMBER isPublic CONSTANT)
    Q_PROPERTY(bool isVerified MEMBER isVerified CONSTANT)
    Q_PROPERTY(bool isFeatured MEMBER isFeatured CONSTANT)
    Q_PROPERTY(QString customBadge MEMBER customBadge CONSTANT)
    Q_PROPERTY(qint64 memberCount MEMBER memberCount CONSTANT)
    Q_PROPERTY(qint64 onlineCount MEMBER onlineCount CONSTANT)
    Q_PROPERTY(qint64 voiceCount MEMBER voiceCount CONSTANT)
    Q_PROPERTY(QStringList tagList READ tagList CONSTANT)
    Q_PROPERTY(QString initials READ initials CONSTANT)

public:
    qint64 id = 0;
    QString name;
    QString slug;
    QString description;
    QString iconUrl;
    QString bannerUrl;
    qint64 ownerId = 0;
    std::optional<User> owner;
    QString category = QStringLiteral("study-groups"); // slug of its discovery category
    bool isRestricted = false;
    qint64 restrictionId = 0;
    std::optional<QString> restrictionReason;
    std::optional<Timestamp> restrictedUntil;
    bool isPublic = true;
    bool isVerified = false;
    bool isFeatured = false;
    qint64 popularityScore = 0;
    QString tags; // comma-separated
    QString customBadge;
    qint64 memberCount = 0;
    qint64 onlineCount = 0;
    qint64 voiceCount = 0;
    qint64 liveEventCount = 0;
    qint64 upcomingEventCount = 0;
    qint64 maxMembers = 5000;
    qint64 emeralds = 0;
    qint64 pendingEmeralds = 0;
    qint64 shopCommissionPercent = 10;
    bool inPlatformCustody = false;
    bool onboardingEnabled = false;
    bool gradebookEnabled = false;
    bool feedbackEnabled = true;
    bool newMemberBadgeEnabled = true;
    qint64 newMemberDays = 7; // 1..30 when read from JSON
    Timestamp createdAt;
    Timestamp updatedAt;

    // Never fails: an id that is missing or not a number reads as 0, a field of the wrong kind
    // reads as its default.
    static Academy fromJson(const QJsonObject &json);
    OrderedJson toJson() const;

    struct Changes {
        std::optional<QString> name;
        std::optional<QString> description;
        std::optional<QString> iconUrl;
        std::optional<QString> bannerUrl;
        std::optional<QString> category;
        std::optional<bool> isPublic;
        std::optional<QString> tags;
        std::optional<qint64> memberCount;
        std::optional<qint64> onlineCount;
        std::optional<qint64> voiceCount;
        std::optional<qint64> emeralds;
        std::optional<qint64> pendingEmeralds;
        std::optional<bool> onboardingEnabled;
        std::optional<bool> gradebookEnabled;
        std::optional<bool> feedbackEnabled;
        std::optional<bool> newMemberBadgeEnabled;
        std::optional<qint64> newMemberDays; // not clamped
    };
    Academy copyWith(const Changes &changes) const;

    // The tags, trimmed, without empty ones.
    QStringList tagList() const;
    // The first character (a whole code point) of the name in upper case, or "?".
    QString initials() const;

    QString idText() const { return QString::number(id); }
    QString ownerIdText() const { return QString::number(ownerId); }
};

Q_DECLARE_METATYPE(Academy)
