#include "models/academy_group.h"

#include "models/json_read.h"

#include <QRegularExpression>

namespace {
const QString kGroupDefaultColor = QStringLiteral("#10B981");
}

AcademyGroup AcademyGroup::fromJson(const QJsonObject &json)
{
    AcademyGroup g;
    g.id = JsonRead::int64OrText(json.value(QStringLiteral("id"))).value_or(0);
    g.academyId = JsonRead::int64OrText(json.value(QStringLiteral("academy_id"))).value_or(0);
    const QJsonObject creator = JsonRead::object(json.value(QStringLiteral("creator")));
    g.creatorName = JsonRead::string(creator.value(QStringLiteral("display_name")), QString());
    if (g.creatorName.isEmpty())
        g.creatorName = JsonRead::string(creator.value(QStringLiteral("username")), QString());
    if (g.creatorName.isEmpty())
        g.creatorName = JsonRead::string(json.value(QStringLiteral("creator_name")), QString());
    g.creatorAvatarUrl = JsonRead::string(creator.value(QStringLiteral("avatar_url")), QString());
    if (g.creatorAvatarUrl.isEmpty())
        g.creatorAvatarUrl = JsonRead::string(json.value(QStringLiteral("creator_avatar_url")), QString());
    g.name = JsonRead::string(json.value(QStringLiteral("name")), QString());
    g.slug = JsonRead::string(json.value(QStringLiteral("slug")), QString());
    g.description = JsonRead::string(json.value(QStringLiteral("description")), QString());
    g.color = JsonRead::string(json.value(QStringLiteral("color")), kGroupDefaultColor);
    g.iconUrl = JsonRead::string(json.value(QStringLiteral("icon_url")), QString());
    g.joinMode = JsonRead::string(json.value(QStringLiteral("join_mode")), QStringLiteral("open"));
    g.priceEmeralds = JsonRead::int64(json.value(QStringLiteral("price_emeralds")), 0);
    g.isPaid = (JsonRead::boolean(json.value(QStringLiteral("is_paid")), false) || g.joinMode == QLatin1String("paid"))
               && g.priceEmeralds > 0;
    g.periodType = JsonRead::string(json.value(QStringLiteral("period_type")), QStringLiteral("one_time"));
    g.maxMembers = JsonRead::int64(json.value(QStringLiteral("max_members")), 0);
    g.memberCount = JsonRead::int64(json.value(QStringLiteral("member_count")), 0);
    g.isMember = JsonRead::boolean(json.value(QStringLiteral("is_member")), false);
    g.canManage = JsonRead::boolean(json.value(QStringLiteral("can_manage")), false);
    g.inviteCode = JsonRead::string(json.value(QStringLiteral("invite_code")), QString());
    g.educationEnabled = JsonRead::boolean(json.value(QStringLiteral("education_enabled")), false);
    g.announcementChannelId = JsonRead::int64OrText(json.value(QStringLiteral("announcement_channel_id"))).value_or(0);
    g.eventsChannelId = JsonRead::int64OrText(json.value(QStringLiteral("events_channel_id"))).value_or(0);
    g.assignmentsChannelId = JsonRead::int64OrText(json.value(QStringLiteral("assignments_channel_id"))).value_or(0);
    return g;
}

QJsonObject AcademyGroup::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("academy_id"), academyId},
            {QStringLiteral("creator_name"), creatorName},
            {QStringLiteral("creator_avatar_url"), creatorAvatarUrl},
            {QStringLiteral("name"), name},
            {QStringLiteral("slug"), slug},
            {QStringLiteral("description"), description},
            {QStringLiteral("color"), color},
            {QStringLiteral("icon_url"), iconUrl},
            {QStringLiteral("join_mode"), joinMode},
            {QStringLiteral("is_paid"), isPaid},
            {QStringLiteral("price_emeralds"), priceEmeralds},
            {QStringLiteral("period_type"), periodType},
            {QStringLiteral("max_members"), maxMembers},
            {QStringLiteral("member_count"), memberCount},
            {QStringLiteral("is_member"), isMember},
            {QStringLiteral("can_manage"), canManage},
            {QStringLiteral("invite_code"), inviteCode},
            {QStringLiteral("education_enabled"), educationEnabled},
            {QStringLiteral("announcement_channel_id"), announcementChannelId},
            {QStringLiteral("events_channel_id"), eventsChannelId},
            {QStringLiteral("assignments_channel_id"), assignmentsChannelId}};
}

AcademyGroup AcademyGroup::copyWith(std::optional<bool> member, std::optional<qint64> members) const
{
    AcademyGroup out = *this;
    if (member)
        out.isMember = *member;
    if (members)
        out.memberCount = *members;
    return out;
}

QColor AcademyGroup::parsedColor() const
{
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    return QColor(hex.match(color).hasMatch() ? color : kGroupDefaultColor);
}

QString AcademyGroup::capacityLabel() const
{
    if (maxMembers >= 1)
        return QString::number(memberCount) + QStringLiteral(" / ") + QString::number(maxMembers);
    return QString::number(memberCount);
}
