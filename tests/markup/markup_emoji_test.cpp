#include "services/twemoji_service.h"
#include "utils/app_settings.h"
#include "utils/markup/markup_emoji.h"
#include "utils/markdown/media_address_rule.h"
#include "utils/markup/quick_emoji_shortcuts.h"

#include <gtest/gtest.h>

namespace {

// "<kind>:<start>-<end>" per token, so a table row states the whole reading in one string.
QString markupEmojiReading(const QList<MarkupEmojiToken> &tokens)
{
    QStringList parts;
    for (const MarkupEmojiToken &t : tokens) {
        const QString what = t.kind == MarkupEmojiToken::Kind::CustomTag ? QStringLiteral("tag ") + t.tag.name + u'#' + QString::number(t.tag.id)
                                                                         : QStringLiteral("sc ") + t.name + u'=' + t.target.emoji;
        parts << QStringLiteral("%1@%2-%3").arg(what).arg(t.start).arg(t.end);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

TEST(MarkupEmojiTest, FindsValidTagsAndKnownShortcodesAtEachPosition)
{
    const struct {
        const char *text;
        const char *reading;
    } cases[] = {
        {"<:wave:123>", "tag wave#123@0-11"},
        {"<a:party_time:9|https://cdn.example/p.gif> x", "tag party_time#9@0-42"},
        // Id 0 is no tag; the known shortcode inside it still reads.
        {"<:wave:0>", "sc wave=\U0001F44B@1-7"},
        {"<:x:5>", "sc x=\u274C@1-4"}, // a one-letter name makes no tag, but :x: is a quick shortcut
        {":Fire: and :fire:", "sc fire=\U0001F525@0-6, sc fire=\U0001F525@11-17"},
        {":nobody_knows: :100:", "sc 100=\U0001F4AF@15-20"},
        // An unknown name leaves its colon as text; the next colon may open a known one.
        {":foo:fire:", "sc fire=\U0001F525@4-10"},
        // The markdown parser decides about code, not this reader.
        {"`:fire:`", "sc fire=\U0001F525@1-7"},
        {"<:wave:99999999999999999999>", "sc wave=\U0001F44B@1-7"}, // an id beyond 64 bits is no tag
        {"no emoji here", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(markupEmojiReading(MarkupEmoji::findTokens(QString::fromUtf8(c.text))), QString::fromUtf8(c.reading)) << c.text;
}

TEST(MarkupEmojiTest, OutsideCodeSkipsSpansFencesLinksAndEscapes)
{
    const QString text = QStringLiteral("`<:a1:1>`\n~~~\n<:a2:2>\n~~~\n\\<:a3:3> https://x.example/:fire:/p <:a5:5> :wave:");
    EXPECT_EQ(markupEmojiReading(MarkupEmoji::findTokensOutsideCode(text)), QStringLiteral("tag a5#5@62-69, sc wave=\U0001F44B@70-76"));
}

TEST(MarkupEmojiTest, ResolverDecidesWhichShortcodesAreKnown)
{
    // An academy emoji wins over the quick shortcut of the same name.
    CustomEmoji own;
    own.id = 77;
    own.name = QStringLiteral("ThumbsUp");
    const MarkupEmoji::Resolver academyFirst = [&](const QString &name) -> std::optional<MarkupShortcodeTarget> {
        if (name == QLatin1StringView("thumbsup"))
            return MarkupShortcodeTarget{own, QString()};
        return MarkupEmoji::resolveShortcode(name);
    };
    const auto tokens = MarkupEmoji::findTokens(u":THUMBSUP: :clap:", academyFirst);
    ASSERT_EQ(tokens.size(), 2);
    ASSERT_TRUE(tokens[0].target.custom);
    EXPECT_EQ(tokens[0].target.custom->id, 77);
    EXPECT_EQ(tokens[1].target.emoji, QStringLiteral("\U0001F44F"));
    // The catalogue comes after the quick shortcuts.
    const TwemojiItem *catalogued = TwemojiService::all().constFirst();
    const QString name = TwemojiService::shortcodeSlugFor(catalogued->emoji);
    const auto resolved = MarkupEmoji::resolveShortcode(name);
    ASSERT_TRUE(resolved) << name.toStdString();
    EXPECT_FALSE(MarkupEmoji::resolveShortcode(QStringLiteral("no_such_emoji_name")));
}

TEST(MarkupEmojiTest, QuickShortcutsAreOneOrderedTableSharedWithTheCatalogue)
{
    const auto &all = QuickEmojiShortcuts::all();
    ASSERT_EQ(all.size(), 40);
    EXPECT_EQ(all.first().name, QStringLiteral("smile"));
    EXPECT_EQ(all[20].name, QStringLiteral("100"));
    EXPECT_EQ(all.last().name, QStringLiteral("coffee"));
    EXPECT_EQ(QuickEmojiShortcuts::emojiFor(QStringLiteral("heart")), QStringLiteral("\u2764\uFE0F"));
    EXPECT_EQ(QuickEmojiShortcuts::emojiFor(QStringLiteral("x")), QuickEmojiShortcuts::emojiFor(QStringLiteral("cross")));
    const auto &aliases = TwemojiService::shortcodeAliases();
    ASSERT_EQ(aliases.size(), all.size());
    for (qsizetype i = 0; i < all.size(); ++i)
        EXPECT_EQ(aliases[i], std::make_pair(all[i].name, all[i].emoji));
}

TEST(MarkupEmojiTest, MediaRuleAllowsHttpsAndOnlyTheLocalBackendOverHttp)
{
    AppSettings::Scope scope;
    const struct {
        const char *url;
        bool allowed;
    } remote[] = {
        {"https://cdn.example/a.png", true},
        {"HTTPS://cdn.example/a.png?x=1", true},
        {"https://user:pw@cdn.example/a.png", false},
        {"https:///a.png", false},
        {"http://cdn.example/a.png", false},
        {"data:image/png;base64,AAAA", false},
        {"/relative/a.png", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    ASSERT_TRUE(AppSettings::setBackendUrl(QUrl(QStringLiteral("https://api.example"))));
    for (const auto &c : remote)
        EXPECT_EQ(MediaAddressRule::allows(QString::fromUtf8(c.url)), c.allowed) << c.url;
    ASSERT_TRUE(AppSettings::setBackendUrl(QUrl(QStringLiteral("http://127.0.0.1:8765"))));
    EXPECT_TRUE(MediaAddressRule::allows(QStringLiteral("http://127.0.0.1:8765/media/e.png")));
    EXPECT_FALSE(MediaAddressRule::allows(QStringLiteral("http://127.0.0.1:9999/media/e.png")));
    EXPECT_FALSE(MediaAddressRule::allows(QStringLiteral("http://cdn.example/e.png")));
    // A tag's picture part is used only when it passes.
    auto tag = EmojiTag::parse(u"<:wave:5|http://cdn.example/w.png>");
    ASSERT_TRUE(tag);
    EXPECT_FALSE(MarkupEmoji::tagImageUrl(*tag));
    tag = EmojiTag::parse(u"<:wave:5|https://cdn.example/w.png>");
    EXPECT_EQ(MarkupEmoji::tagImageUrl(*tag), QStringLiteral("https://cdn.example/w.png"));
}
