#include "embed_group_fixtures.h"

#include <QJsonArray>

namespace {
QJsonObject group(qint64 id, const char *name, const char *mode, qint64 price, const char *period, qint64 cap, qint64 members,
                  const char *code)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("academy_id"), qint64(1100000000000000001)},
            {QStringLiteral("name"), QString::fromUtf8(name)},
            {QStringLiteral("description"), QStringLiteral("Weekly practice with a teacher.")},
            {QStringLiteral("color"), QStringLiteral("#3B82F6")},
            {QStringLiteral("icon_url"), QString()},
            {QStringLiteral("join_mode"), QString::fromLatin1(mode)},
            {QStringLiteral("is_paid"), price > 0},
            {QStringLiteral("price_emeralds"), price},
            {QStringLiteral("period_type"), QString::fromLatin1(period)},
            {QStringLiteral("max_members"), cap},
            {QStringLiteral("member_count"), members},
            {QStringLiteral("is_member"), false},
            {QStringLiteral("can_manage"), false},
            {QStringLiteral("invite_code"), QString::fromLatin1(code)},
            {QStringLiteral("creator"), QJsonObject{{QStringLiteral("display_name"), QStringLiteral("Dilnoza Karimova")}}}};
}

QJsonArray all()
{
    return {group(1600000000000000011, "Olympiad warm-up", "open", 0, "one_time", 0, 7, ""),
            group(1600000000000000012, "Proof workshop", "invite_only", 0, "one_time", 0, 4, "StudyInvite"),
            group(1600000000000000013, "Exam track", "paid", 150, "monthly", 0, 12, ""),
            group(1600000000000000014, "Summer intensive", "paid", 900, "one_time", 0, 3, ""),
            group(1600000000000000015, "Mentoring pair", "open", 0, "one_time", 2, 2, "")};
}
} // namespace

std::optional<QJsonObject> EmbedGroupFixtures::byId(qint64 id)
{
    for (const QJsonValue &g : all())
        if (g.toObject().value(QStringLiteral("id")).toInteger() == id)
            return g.toObject();
    return std::nullopt;
}

std::optional<QJsonObject> EmbedGroupFixtures::byInvite(const QString &code)
{
    for (const QJsonValue &g : all()) {
        const QString own = g.toObject().value(QStringLiteral("invite_code")).toString();
        if (!own.isEmpty() && own == code)
            return g.toObject();
    }
    return std::nullopt;
}
