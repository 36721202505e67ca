#include "views/common/badge_rules.h"

#include "test_languages.h"

#include <gtest/gtest.h>

namespace {
Role badgeRulesRole(const QString &name, bool showBadge, bool isDefault = false)
{
    Role r;
    r.name = name;
    r.showBadge = showBadge;
    r.isDefault = isDefault;
    return r;
}
} // namespace

TEST(BadgeRules, BadgeRolesAndCounter)
{
    const QList<Role> roles{badgeRulesRole(QStringLiteral("a"), true), badgeRulesRole(QStringLiteral("everyone"), true, true),
                            badgeRulesRole(QStringLiteral("b"), false), badgeRulesRole(QStringLiteral("c"), true),
                            badgeRulesRole(QStringLiteral("d"), true), badgeRulesRole(QStringLiteral("e"), true),
                            badgeRulesRole(QStringLiteral("f"), true)};
    const QList<Role> shown = BadgeRules::badgeRoles(roles);
    QStringList names;
    for (const Role &r : shown)
        names << r.name;
    EXPECT_EQ(names, (QStringList{"a", "c", "d", "e", "f"}));
    EXPECT_EQ(BadgeRules::remainingCounter(5), QStringLiteral("+2"));
    EXPECT_EQ(BadgeRules::remainingCounter(3), QString());
    EXPECT_TRUE(BadgeRules::badgeRoles({badgeRulesRole(QStringLiteral("everyone"), true, true)}).isEmpty());
    EXPECT_EQ(en.remainingBadgesTooltip(2), QStringLiteral("2 more badges"));
    EXPECT_EQ(en.remainingBadgesTooltip(1), QStringLiteral("1 more badge"));
    EXPECT_EQ(ru.remainingBadgesTooltip(2), QStringLiteral("Ещё 2 значка"));
    EXPECT_EQ(uz.remainingBadgesTooltip(5), QStringLiteral("Yana 5 ta nishon"));
}

TEST(BadgeRules, RoleFacesAndTooltips)
{
    struct UrlCase {
        QString url;
        bool usable, vector;
    };
    const UrlCase urls[] = {
        {QString(), false, false},
        {QStringLiteral("   "), false, false},
        {QStringLiteral("ftp://h/x.png"), false, false},
        {QStringLiteral("/relative/x.png"), false, false},
        {QStringLiteral("http:///nohost.png"), false, false},
        {QStringLiteral(" https://cdn.x/a.png "), true, false},
        {QStringLiteral("https://cdn.x/A.SVG?v=2"), true, true},
    };
    for (const UrlCase &c : urls) {
        EXPECT_EQ(BadgeRules::isUsablePictureUrl(c.url), c.usable) << c.url.toStdString();
        EXPECT_EQ(BadgeRules::isVectorPicture(c.url), c.vector) << c.url.toStdString();
    }
    EXPECT_EQ(BadgeRules::roleLetter(QStringLiteral("  mentor")), QStringLiteral("M"));
    EXPECT_EQ(BadgeRules::roleLetter(QStringLiteral(" ")), QStringLiteral("\u2605"));
    EXPECT_EQ(BadgeRules::roleIconTooltip(QStringLiteral("Mod"), QString()), QStringLiteral("Mod"));
    EXPECT_EQ(BadgeRules::roleIconTooltip(QStringLiteral("Mod"), QStringLiteral("Keeps order")), QStringLiteral("Mod \u2014 Keeps order"));
    EXPECT_EQ(BadgeRules::rolePillTooltip(QString(), QStringLiteral("Only desc")), QStringLiteral("Only desc"));
    EXPECT_EQ(BadgeRules::rolePillTooltip(QString(), QString()), QString());
}

TEST(BadgeRules, PriceChipText)
{
    Role monthly = badgeRulesRole(QStringLiteral("VIP"), true);
    monthly.isPurchasable = true;
    monthly.priceEmeralds = 150;
    monthly.periodType = QStringLiteral("monthly");
    Role once = monthly;
    once.periodType = QStringLiteral("one_time");
    Role free = monthly;
    free.priceEmeralds = 0;
    EXPECT_EQ(BadgeRules::rolePriceText(monthly, true, en), QStringLiteral("150/mo"));
    EXPECT_EQ(BadgeRules::rolePriceText(monthly, true, ru), QStringLiteral("150/мес"));
    EXPECT_EQ(BadgeRules::rolePriceText(once, true, en), QStringLiteral("150"));
    EXPECT_EQ(BadgeRules::rolePriceText(free, true, en), QString());
    EXPECT_EQ(BadgeRules::rolePriceText(monthly, false, en), QString());
}

TEST(BadgeRules, NewMemberTooltipCountsWholeUtcDays)
{
    const QDateTime now(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
    struct Case {
        const char *what;
        std::optional<QDateTime> joined;
        QString expected;
    };
    const Case cases[] = {
        {"no date", std::nullopt, QStringLiteral("New to academy")},
        {"1970", QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC), QStringLiteral("New to academy")},
        {"36 hours ago", now.addSecs(-36 * 3600), QStringLiteral("New to academy \u2022 Joined 1 day ago")},
        {"3 hours ago", now.addSecs(-3 * 3600), QStringLiteral("New to academy \u2022 Joined today")},
        {"in the future", now.addDays(2), QStringLiteral("New to academy \u2022 Joined today")},
        {"five days", now.addDays(-5), QStringLiteral("New to academy \u2022 Joined 5 days ago")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BadgeRules::tooltipForJoinDate(c.joined, now, en), c.expected) << c.what;
    EXPECT_EQ(BadgeRules::tooltipForJoinDate(now.addDays(-5), now, ru), QStringLiteral("Новый участник \u2022 Присоединился 5 дней назад"));
    EXPECT_TRUE(BadgeRules::showsNewMemberBadge(false, true));
    EXPECT_FALSE(BadgeRules::showsNewMemberBadge(true, true)) << "an owner shows only the owner badge";
}

TEST(BadgeRules, VerifiedAcademyTexts)
{
    Academy plain;
    plain.customBadge = QStringLiteral("Official");
    Academy verified;
    verified.isVerified = true;
    verified.customBadge = QStringLiteral("  ");
    Academy custom = verified;
    custom.customBadge = QStringLiteral(" Official ");
    EXPECT_EQ(BadgeRules::verifiedTooltip(plain, en), QString());
    EXPECT_EQ(BadgeRules::verifiedContextText(plain, en), QString());
    EXPECT_EQ(BadgeRules::verifiedTooltip(verified, en), QStringLiteral("Verified academy"));
    EXPECT_EQ(BadgeRules::verifiedContextText(verified, en), QStringLiteral("Verified academy"));
    EXPECT_EQ(BadgeRules::verifiedTooltip(custom, en), QStringLiteral("Verified academy \u2022 Official"));
    EXPECT_EQ(BadgeRules::verifiedContextText(custom, en), QStringLiteral("Verified \u2022 Official"));
    EXPECT_EQ(en.boostScoreTooltip(1), QStringLiteral("Boost Score: 1"));
}
