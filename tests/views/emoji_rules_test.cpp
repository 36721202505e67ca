#include "views/common/emoji_details_lookup_stand_in.h"
#include "views/common/emoji_rules.h"

#include <gtest/gtest.h>

TEST(EmojiRules, ShortcodesResolveBuiltInsCaseAndColonsIgnored)
{
    struct Case {
        QString input;
        std::optional<QString> name;
        std::optional<QString> emoji;
    };
    const Case cases[] = {
        {QStringLiteral("fire"), QStringLiteral("fire"), QStringLiteral("\U0001F525")},
        {QStringLiteral(":FIRE:"), QStringLiteral("fire"), QStringLiteral("\U0001F525")},
        {QStringLiteral("Fire:"), QStringLiteral("fire"), QStringLiteral("\U0001F525")},
        {QStringLiteral(":heart:"), QStringLiteral("heart"), QStringLiteral("\u2764\uFE0F")},
        {QStringLiteral("+1"), QStringLiteral("+1"), std::nullopt},
        {QStringLiteral(":not_a_builtin:"), QStringLiteral("not_a_builtin"), std::nullopt},
        {QStringLiteral("has space"), std::nullopt, std::nullopt},
        {QStringLiteral("::x::"), std::nullopt, std::nullopt},
        {QString(33, u'a'), std::nullopt, std::nullopt},
        {QStringLiteral("\U0001F525"), std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto name = EmojiRules::shortcodeName(c.input);
        EXPECT_EQ(name, c.name) << c.input.toStdString();
        EXPECT_EQ(name ? EmojiRules::builtinEmoji(*name) : std::nullopt, c.emoji) << c.input.toStdString();
    }
}

TEST(EmojiRules, PictureAddressesAndDecodeWidth)
{
    EXPECT_TRUE(EmojiRules::isPictureAddress(QStringLiteral("https://cdn.x/e.png")));
    EXPECT_FALSE(EmojiRules::isPictureAddress(QStringLiteral("http:///e.png"))) << "no host";
    EXPECT_FALSE(EmojiRules::isPictureAddress(QStringLiteral("file:///e.png")));
    EXPECT_FALSE(EmojiRules::isPictureAddress(QString()));
    EXPECT_EQ(EmojiRules::pictureDecodeWidth(QStringLiteral("https://x/a.GIF?s=1"), 20, 2), 0) << "animated: full size";
    EXPECT_EQ(EmojiRules::pictureDecodeWidth(QStringLiteral("https://x/a.png"), 10, 1), 24);
    EXPECT_EQ(EmojiRules::pictureDecodeWidth(QStringLiteral("https://x/a.png"), 20.2, 1.5), 31);
    EXPECT_EQ(EmojiRules::pictureDecodeWidth(QStringLiteral("https://x/a.png"), 300, 1), 256);
}

TEST(EmojiRules, UnicodeLabelAddsTheNameOnlyWhenItSaysMore)
{
    EXPECT_EQ(EmojiRules::unicodeLabel(QStringLiteral(":fire:"), QStringLiteral("Fire")), QStringLiteral(":fire:"));
    EXPECT_EQ(EmojiRules::unicodeLabel(QStringLiteral(":heart_eyes:"), QStringLiteral("Heart eyes")), QStringLiteral(":heart_eyes:"));
    EXPECT_EQ(EmojiRules::unicodeLabel(QStringLiteral(":fire:"), QStringLiteral("Огонь")), QStringLiteral(":fire: \u00B7 Огонь"));
    EXPECT_EQ(EmojiRules::unicodeLabel(QStringLiteral(":fire:"), QString()), QStringLiteral(":fire:"));
}

TEST(EmojiLabelCache, HoldsAtMost512AndEvictsTheLeastRecentlyUsed)
{
    EmojiLabelCache::clear();
    int computed = 0;
    const auto label = [&computed](const QString &emoji) {
        return EmojiLabelCache::lookup(QStringLiteral("en"), emoji, QString(), [&computed, emoji] {
            ++computed;
            return emoji + QStringLiteral("-label");
        });
    };
    for (int i = 0; i < EmojiLabelCache::kCapacity; ++i)
        label(QString::number(i));
    EXPECT_EQ(computed, 512);
    EXPECT_EQ(label(QStringLiteral("0")), QStringLiteral("0-label"));
    EXPECT_EQ(computed, 512) << "a hit computes nothing and becomes the most recent";
    label(QStringLiteral("new"));
    EXPECT_EQ(EmojiLabelCache::size(), 512);
    label(QStringLiteral("0"));
    EXPECT_EQ(computed, 513) << "0 was refreshed, so 1 was evicted instead";
    label(QStringLiteral("1"));
    EXPECT_EQ(computed, 514);
    // Language is part of the key.
    EmojiLabelCache::lookup(QStringLiteral("ru"), QStringLiteral("0"), QString(), [&computed] {
        ++computed;
        return QString();
    });
    EXPECT_EQ(computed, 515);
    EmojiLabelCache::clear();
    EXPECT_EQ(EmojiLabelCache::size(), 0);
}

TEST(EmojiDetailsLookup, AsksTheSeamAndAnswersNoneWithoutOne)
{
    std::optional<CustomEmoji> got;
    bool answered = false;
    EmojiDetailsLookup::fetchEmojiById(5, [&](std::optional<CustomEmoji> e) {
        answered = true;
        got = e;
    });
    EXPECT_TRUE(answered) << "no fetch installed: none at once";
    EXPECT_FALSE(got);
    {
        EmojiDetailsLookupStandIn standIn;
        CustomEmoji known;
        known.id = 7;
        known.name = QStringLiteral("wave");
        standIn.setKnown(known);
        answered = false;
        EmojiDetailsLookup::fetchEmojiById(7, [&](std::optional<CustomEmoji> e) {
            answered = true;
            got = e;
        });
        EmojiDetailsLookup::fetchEmojiById(0, [](std::optional<CustomEmoji>) {});
        EXPECT_FALSE(answered) << "the answer comes later";
        EXPECT_EQ(standIn.requests(), QList<qint64>{7}) << "ids of 0 or below are never asked for";
        standIn.releaseAll();
        ASSERT_TRUE(got);
        EXPECT_EQ(got->name, QStringLiteral("wave"));
    }
}
