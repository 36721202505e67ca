#include "l10n/app_localizations.h"
#include "services/twemoji_service.h"

#include <gtest/gtest.h>
#include <QSet>

namespace {

QString twName(const TwemojiItem *item)
{
    return item ? item->name : QStringLiteral("<none>");
}

class TwemojiLanguage : public ::testing::Test {
protected:
    void SetUp() override { AppLocalizations::load(QStringLiteral("en")); TwemojiService::clearCaches(); }
    void TearDown() override { AppLocalizations::load(QStringLiteral("uz")); }
};

} // namespace

TEST(TwemojiCatalogue, TableShape)
{
    const QList<std::pair<QString, int>> expected = {{"Smileys", 92}, {"Gestures", 36}, {"Hearts & Symbols", 37},
                                                     {"Animals & Nature", 37}, {"Food & Drink", 30},
                                                     {"Activities & Places", 20}, {"Objects", 15}};
    const auto &categories = TwemojiService::categories();
    ASSERT_EQ(categories.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(categories[i].first, expected[i].first);
        EXPECT_EQ(categories[i].second.size(), expected[i].second) << expected[i].first.toStdString();
    }
    ASSERT_EQ(TwemojiService::all().size(), 267);
    EXPECT_EQ(TwemojiService::shortcodeAliases().size(), 40);

    QSet<QString> names, normalized;
    int withSelector = 0;
    for (const TwemojiItem *item : TwemojiService::all()) {
        EXPECT_FALSE(names.contains(item->name)) << item->name.toStdString();
        EXPECT_FALSE(normalized.contains(TwemojiService::normalizeEmoji(item->emoji))) << item->name.toStdString();
        names.insert(item->name);
        normalized.insert(TwemojiService::normalizeEmoji(item->emoji));
        EXPECT_GE(item->keywords.size(), 1);
        EXPECT_LE(item->keywords.size(), 4);
        withSelector += item->emoji.endsWith(QChar(0xFE0F));
    }
    EXPECT_EQ(withSelector, 14);
    for (const auto &[alias, emoji] : TwemojiService::shortcodeAliases())
        EXPECT_NE(TwemojiService::findByEmoji(emoji), nullptr) << alias.toStdString();
}

TEST(TwemojiCatalogue, FindByEmoji)
{
    const QList<std::pair<QString, QString>> cases = {
        {u"\u2764"_qs, "Red Heart"},
        {u" \u2764\uFE0F "_qs, "Red Heart"},
        {u"\u270B\uFE0F"_qs, "Raised Hand"},
        {u"\U0001F44D\U0001F3FD"_qs, "<none>"},
        {"", "<none>"},
    };
    for (const auto &[text, name] : cases)
        EXPECT_EQ(twName(TwemojiService::findByEmoji(text)), name) << text.toStdString();
}

TEST(TwemojiCatalogue, FindByNameFirstEntryWins)
{
    const QList<std::pair<QString, QString>> cases = {
        {":THUMBSUP:", "Thumbs Up"}, {"thumbs:up", "Thumbs Up"}, {"grinning_face", "Grinning Face"},
        {"happy", "Grinning Face"}, {"lol", "Rolling on the Floor Laughing"},
        {"smile", "Grinning Face with Smiling Eyes"}, {"star", "Star"}, {"cool", "Smiling Face with Sunglasses"},
        {"party", "Partying Face"}, {"pray", "Folded Hands"}, {"i am dead", "Skull"},
        {"1st_place_medal", "1st Place Medal"}, {"", "<none>"}, {":", "<none>"},
    };
    for (const auto &[text, name] : cases)
        EXPECT_EQ(twName(TwemojiService::findByName(text)), name) << text.toStdString();
}

TEST(TwemojiCatalogue, SlugsAndShortcodes)
{
    const QList<std::pair<QString, QString>> cases = {
        {u"\U0001F60E"_qs, "sunglasses"}, {u"\u274C"_qs, "x"}, {u"\U0001F4AF"_qs, "100"},
        {u"\u2764"_qs, "heart"}, {u"\u2764\uFE0F"_qs, "heart"}, {u"\U0001F643"_qs, "upside_down_face"},
        {u"\U0001F947"_qs, "1st_place_medal"}, {":cool:", "sunglasses"}, {":CROSS:", "x"}, {":happy:", "happy"},
        {":My_Cat:", "My_Cat"}, {"::", "u_3a_3a"}, {"", "emoji"}, {"<:kitty:12>", "kitty"},
        {u"\U0001F996"_qs, "u_1f996"}, {u"\U0001F44D\U0001F3FD"_qs, "u_1f44d_1f3fd"}, {"hello", "u_68_65_6c_6c_6f"},
    };
    for (const auto &[text, slug] : cases)
        EXPECT_EQ(TwemojiService::shortcodeSlugFor(text), slug) << text.toStdString();
    EXPECT_EQ(TwemojiService::shortcodeFor(u"\U0001F525"_qs), ":fire:");

    const QList<std::pair<QString, QString>> names = {
        {"Hearts & Symbols", "hearts_and_symbols"}, {"Smiling Face with Heart-Eyes", "smiling_face_with_heart_eyes"},
        {"OK Hand", "ok_hand"}, {"!!", "emoji"}};
    for (const auto &[name, slug] : names)
        EXPECT_EQ(TwemojiService::slugifyName(name), slug);
    EXPECT_EQ(TwemojiService::humanizeSlug("thumbs_up"), "Thumbs Up");
    EXPECT_EQ(TwemojiService::humanizeSlug("u_1f996"), "U 1f996");
    EXPECT_EQ(TwemojiService::humanizeSlug(""), "");
}

TEST_F(TwemojiLanguage, DisplayNamesFollowTheLanguage)
{
    EXPECT_EQ(TwemojiService::displayNameFor(":my_cat:"), "My Cat");
    EXPECT_EQ(TwemojiService::displayNameFor(u"\U0001F996"_qs), "U 1f996");
    EXPECT_EQ(TwemojiService::displayNameFor(""), "Emoji");
    EXPECT_EQ(TwemojiService::displayNameFor("<a:dance:77>"), "dance");
    EXPECT_EQ(TwemojiService::displayNameFor(":cool:"), "Smiling face with sunglasses");
    EXPECT_EQ(TwemojiService::displayNameFor(u"\U0001F60E"_qs), "Smiling face with sunglasses");
    AppLocalizations::load(QStringLiteral("ru"));
    EXPECT_EQ(TwemojiService::displayNameFor(u"\U0001F60E"_qs),
              AppLocalizations(QStringLiteral("ru")).emojiLabel(QStringLiteral("Smiling Face with Sunglasses")));
    EXPECT_NE(TwemojiService::displayNameFor(u"\U0001F60E"_qs), "Smiling face with sunglasses");
}

TEST_F(TwemojiLanguage, Search)
{
    EXPECT_EQ(TwemojiService::search("   ").size(), 267);
    EXPECT_EQ(TwemojiService::searchCacheSize(), 0);
    const auto fire = TwemojiService::search(u"\U0001F525"_qs);
    ASSERT_EQ(fire.size(), 1);
    EXPECT_EQ(fire[0]->name, "Fire");
    EXPECT_TRUE(TwemojiService::search(u"\u2764"_qs).isEmpty());
    const auto heart = TwemojiService::search(u"\u2764\uFE0F"_qs);
    ASSERT_EQ(heart.size(), 1);
    EXPECT_EQ(heart[0]->name, "Red Heart");

    const auto cool = TwemojiService::search("Cool");
    EXPECT_EQ(cool, TwemojiService::search(" cool "));
    QStringList coolNames;
    for (const auto *item : cool)
        coolNames.append(item->name);
    EXPECT_LT(coolNames.indexOf("Smirking Face"), coolNames.indexOf("Smiling Face with Sunglasses"));
    EXPECT_GE(coolNames.indexOf("Smirking Face"), 0);

    // Apostrophes and "ё" are folded on both sides.
    EXPECT_EQ(TwemojiService::normalizeSearch(u" Ko\u2019z \u0401ж "_qs), u"ko'z еж"_qs);
    AppLocalizations::load(QStringLiteral("uz"));
    EXPECT_EQ(TwemojiService::search(u"ko\u02BBz"_qs), TwemojiService::search("ko'z"));
    EXPECT_FALSE(TwemojiService::search("ko'z").isEmpty());
    AppLocalizations::load(QStringLiteral("ru"));
    EXPECT_EQ(TwemojiService::search(u"звезды"_qs), TwemojiService::search(u"звёзды"_qs));
    EXPECT_FALSE(TwemojiService::search(u"звезды"_qs).isEmpty());
}

TEST_F(TwemojiLanguage, SearchCacheKeysCarryTheLanguage)
{
    const auto english = TwemojiService::search("tabassum");
    EXPECT_TRUE(english.isEmpty());
    AppLocalizations::load(QStringLiteral("uz"));
    EXPECT_FALSE(TwemojiService::search("tabassum").isEmpty());

    TwemojiService::clearCaches();
    for (int i = 0; i < 81; ++i)
        TwemojiService::search(QStringLiteral("q%1").arg(i));
    EXPECT_EQ(TwemojiService::searchCacheSize(), 81);
    TwemojiService::search("q81");
    EXPECT_EQ(TwemojiService::searchCacheSize(), 1);
}

TEST(TwemojiOnlyEmojis, Cases)
{
    TwemojiService::clearCaches();
    const QString grin = u"\U0001F600"_qs;
    struct OnlyEmojisCase {
        QString text;
        std::optional<QStringList> expected;
    };
    const QList<OnlyEmojisCase> cases = {
        {"", std::nullopt},
        {u" "_qs + grin + u" "_qs, QStringList{grin}},
        {grin + grin + grin, QStringList{grin, grin, grin}},
        {u"\U0001F44D\U0001F3FD"_qs, QStringList{u"\U0001F44D\U0001F3FD"_qs}},
        {u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_qs, QStringList{u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_qs}},
        {u"\U0001F1FA\U0001F1FF"_qs, QStringList{u"\U0001F1FA\U0001F1FF"_qs}},
        {u"1\uFE0F\u20E3"_qs, QStringList{u"1\uFE0F\u20E3"_qs}},
        {u"\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F"_qs,
         QStringList{u"\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F"_qs}},
        {"1", std::nullopt}, {"#", std::nullopt}, {"*", std::nullopt},
        {u"\u00A9"_qs, QStringList{u"\u00A9"_qs}},
        {":fire: :100:", QStringList{":fire:", ":100:"}},
        {":fire::fire:", QStringList{":fire:", ":fire:"}},
        {":FIRE:", QStringList{":FIRE:"}},
        {":happy:", std::nullopt},
        {":fire:fire:", std::nullopt},
        {u"<:kitty:12> \U0001F525"_qs, QStringList{"<:kitty:12>", u"\U0001F525"_qs}},
        {"<:kitty:0>", std::nullopt},
        {u"<:fire:12|:fire: \U0001F525>"_qs, QStringList{u"<:fire:12|:fire: \U0001F525>"_qs}},
        {grin + u" hi"_qs, std::nullopt},
        {grin + u"\n\t"_qs + grin + QChar(0xFEFF), QStringList{grin, grin}},
        {grin.repeated(11), std::nullopt},
        {grin.repeated(10), QStringList(10, grin)},
        {u"  "_qs + QString(601, QChar(0x2764)), std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TwemojiService::getOnlyEmojis(c.text), c.expected) << c.text.toStdString();
        // A second ask comes from the cache and answers the same.
        EXPECT_EQ(TwemojiService::getOnlyEmojis(c.text), c.expected) << c.text.toStdString();
    }
}

TEST(TwemojiOnlyEmojis, CacheIsBoundedAndEmptiedWhole)
{
    TwemojiService::clearCaches();
    EXPECT_FALSE(TwemojiService::getOnlyEmojis(""));
    EXPECT_EQ(TwemojiService::onlyEmojisCacheSize(), 0);
    for (int i = 0; i < 201; ++i)
        TwemojiService::getOnlyEmojis(QStringLiteral("t%1").arg(i));
    EXPECT_EQ(TwemojiService::onlyEmojisCacheSize(), 201);
    TwemojiService::getOnlyEmojis("t201");
    EXPECT_EQ(TwemojiService::onlyEmojisCacheSize(), 1);
}
