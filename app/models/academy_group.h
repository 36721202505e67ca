#pragma once

#include "korvel_app_export.h"

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <optional>

// A learning group of an academy, as the cards and the group store read it.
struct KORVEL_APP_EXPORT AcademyGroup {
    qint64 id = 0;
    qint64 academyId = 0;
    QString creatorName;
    QString creatorAvatarUrl;
    QString name;
    QString slug;
    QString description;
    QString color = QStringLiteral("#10B981");
    QString iconUrl;
    QString joinMode = QStringLiteral("open"); // "open", "invite_only", "paid"
    bool isPaid = false;
    qint64 priceEmeralds = 0;
    QString periodType = QStringLiteral("one_time"); // "one_time", "monthly"
    qint64 maxMembers = 0;                           // 0: no cap
    qint64 memberCount = 0;
    bool isMember = false;
    bool canManage = false;
    QString inviteCode;
    bool educationEnabled = false;
    qint64 announcementChannelId = 0;
    qint64 eventsChannelId = 0;
    qint64 assignmentsChannelId = 0;

    static AcademyGroup fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    AcademyGroup copyWith(std::optional<bool> member, std::optional<qint64> members) const;

    // "#" and six hex digits; anything else is the default green.
    QColor parsedColor() const;
    QString capacityLabel() const;
    bool isFull() const { return maxMembers >= 1 && memberCount >= maxMembers; }
    bool isPaidWithPrice() const { return isPaid && priceEmeralds > 0; }

    bool operator==(const AcademyGroup &) const = default;
};
