#include "views/common/avatar_rules.h"

#include "models/user.h"

#include <gtest/gtest.h>

namespace {
User avatarRulesUser(const QString &displayName, const QString &username, bool deleted = false)
{
    User u;
    u.displayName = displayName;
    u.username = username;
    u.isDeleted = deleted;
    return u;
}
} // namespace

TEST(AvatarRules, InitialIsTheFirstCodePointOfNameElseUser)
{
    const User blank = avatarRulesUser(QStringLiteral("  "), QString());
    const User deleted = avatarRulesUser(QStringLiteral("Ann"), QStringLiteral("ann"), true);
    const User named = avatarRulesUser(QString(), QStringLiteral("zed"));
    struct Case {
        const char *what;
        QString name;
        const User *user;
        QString expected;
    };
    const Case cases[] = {
        {"name wins over user", QStringLiteral("  bob"), &named, QStringLiteral("B")},
        {"no name, no user", QString(), nullptr, QStringLiteral("?")},
        {"blank display and user name", QString(), &blank, QStringLiteral("?")},
        {"deleted account", QString(), &deleted, QStringLiteral("?")},
        {"user name when no display name", QStringLiteral("   "), &named, QStringLiteral("Z")},
        // A flag is two regional indicators: only the first code point.
        {"flag keeps one code point", QStringLiteral("\U0001F1FA\U0001F1FF team"), nullptr, QStringLiteral("\U0001F1FA")},
        {"cyrillic upper-cased", QStringLiteral("ёлка"), nullptr, QStringLiteral("Ё")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AvatarRules::extractInitial(c.name, c.user), c.expected) << c.what;
}

TEST(AvatarRules, MonogramTakesGraphemesOfTwoWordsAboveSize24)
{
    struct Case {
        const char *what;
        QString name;
        double size;
        QString expected;
    };
    const Case cases[] = {
        {"two words at 40", QStringLiteral("Data Science Club"), 40, QStringLiteral("DS")},
        {"one letter at 24", QStringLiteral("Data Science Club"), 24, QStringLiteral("D")},
        {"single word", QStringLiteral("physics"), 40, QStringLiteral("P")},
        {"blank", QStringLiteral("  \t "), 40, QString()},
        {"runs of white space", QStringLiteral("  a \t\n b  "), 40, QStringLiteral("AB")},
        {"whole flag grapheme", QStringLiteral("\U0001F1FA\U0001F1FF club"), 40, QStringLiteral("\U0001F1FA\U0001F1FFC")},
        {"family emoji is one grapheme", QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"), 20,
         QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AvatarRules::extractMonogram(c.name, c.size), c.expected) << c.what;
}

TEST(AvatarRules, DecodeWidthAndMonogramSizeAreClamped)
{
    EXPECT_EQ(AvatarRules::decodeWidth(1.0, 30, 48, 512), 48);
    EXPECT_EQ(AvatarRules::decodeWidth(2.0, 300, 48, 512), 512);
    EXPECT_EQ(AvatarRules::decodeWidth(1.5, 40, 48, 512), 60);
    EXPECT_EQ(AvatarRules::decodeWidth(1.25, 50, 48, 512), 63); // 62.5 rounds away from zero
    EXPECT_DOUBLE_EQ(AvatarRules::monogramFontSize(QStringLiteral("D"), 40), 17.6);
    EXPECT_DOUBLE_EQ(AvatarRules::monogramFontSize(QStringLiteral("DS"), 40), 14.4);
    EXPECT_DOUBLE_EQ(AvatarRules::monogramFontSize(QStringLiteral("DS"), 10), 8.5);
    EXPECT_DOUBLE_EQ(AvatarRules::monogramFontSize(QStringLiteral("D"), 200), 36);
}

TEST(AvatarRules, FaceIdentityChangesWithPictureOrMonogramAndFillOnly)
{
    const QColor green(0x10, 0xB9, 0x81);
    EXPECT_EQ(AvatarRules::groupFaceIdentity(QStringLiteral("https://x/a.png"), QStringLiteral("D"), green),
              QStringLiteral("grp_img_https://x/a.png"));
    // A colour change under a picture keeps the identity.
    EXPECT_EQ(AvatarRules::groupFaceIdentity(QStringLiteral("https://x/a.png"), QStringLiteral("D"), Qt::red),
              AvatarRules::groupFaceIdentity(QStringLiteral("https://x/a.png"), QStringLiteral("D"), green));
    EXPECT_EQ(AvatarRules::groupFaceIdentity(QString(), QStringLiteral("DS"), green),
              QStringLiteral("grp_monogram_DS_") + QString::number(0xFF10B981u));
    EXPECT_NE(AvatarRules::groupFaceIdentity(QString(), QStringLiteral("DS"), green),
              AvatarRules::groupFaceIdentity(QString(), QStringLiteral("DS"), Qt::red));
}

TEST(AvatarRules, GroupColourNeedsExactlySixHexDigits)
{
    const QColor fallback(0x10, 0xB9, 0x81);
    EXPECT_EQ(AvatarRules::parseGroupColor(QStringLiteral("#FF0000")), QColor(255, 0, 0));
    EXPECT_EQ(AvatarRules::parseGroupColor(QStringLiteral("00ff00")), QColor(0, 255, 0));
    EXPECT_EQ(AvatarRules::parseGroupColor(QStringLiteral("#FFF")), fallback);
    EXPECT_EQ(AvatarRules::parseGroupColor(QStringLiteral("#FF000080")), fallback) << "no alpha";
    EXPECT_EQ(AvatarRules::parseGroupColor(QStringLiteral("red")), fallback);
    EXPECT_EQ(AvatarRules::parseGroupColor(QString()), fallback);
}
