#include "utils/markdown/markdown_emoji_scan.h"

#include <gtest/gtest.h>

namespace {

std::optional<MarkdownEmoji> scanLookup(const QString &lowerName)
{
    MarkdownEmoji e;
    if (lowerName == QLatin1String("thumbsup")) { // an academy's emoji wins over the shortcut
        e.kind = MarkdownEmoji::Kind::Custom;
        e.id = 77;
        e.name = QStringLiteral("ThumbsUp");
        e.url = QStringLiteral("http://cdn.example/t.png"); // refused by the media rule
        return e;
    }
    if (lowerName == QLatin1String("fire") || lowerName == QLatin1String("wave") || lowerName == QLatin1String("+1")) {
        e.kind = MarkdownEmoji::Kind::Unicode;
        e.name = lowerName;
        e.unicode = QStringLiteral("U");
        return e;
    }
    return std::nullopt;
}

// Each token as "<source>" in text order.
QString scanned(const QString &text)
{
    QString out;
    for (const auto &t : MarkdownEmojiScan::find(text, scanLookup))
        out += u'[' + text.sliced(t.start, t.end - t.start) + u']';
    return out;
}

} // namespace

TEST(MarkdownEmojiScan, FindsValidTagsAndKnownShortcodesOnly)
{
    struct ScanCase {
        const char16_t *text;
        const char16_t *tokens;
    } cases[] = {
        {u"hi <:wave:123> there", u"[<:wave:123>]"},
        {u"<a:spin_2:9|https://x.example/s.gif>", u"[<a:spin_2:9|https://x.example/s.gif>]"},
        {u"<:wave:0>", u"[:wave:]"}, // no tag (id 0); the known shortcode inside is one
        {u"<:w:5> <:waaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaave:5>", u""}, // names of 1 and 33 letters
        {u":Fire: :nope: :fire", u"[:Fire:]"},
        {u"a:b:fire:", u"[:fire:]"}, // an unknown pair gives its colon back
        {u":+1: :thumbsup:", u"[:+1:][:thumbsup:]"},
        {u"\\:fire: \\<:wave:1>", u"[:wave:]"}, // the escaped starts are text
        {u"<:wave:99999999999999999999>", u"[:wave:]"}, // an id past 64 bits is no tag
        {u"<:wave:1|bad\nline>", u"[:wave:]"},
    };
    for (const ScanCase &c : cases)
        EXPECT_EQ(scanned(QString::fromUtf16(c.text)), QString::fromUtf16(c.tokens)) << QString::fromUtf16(c.text).toStdString();
}

TEST(MarkdownEmojiScan, KeepsOnlyPictureAddressesTheMediaRuleAllows)
{
    const auto tokens = MarkdownEmojiScan::find(
        u"<:a1:1|https://cdn.example/a.png> <:b2:2|data:image/png;base64,AA> <a:c3:3> :thumbsup:", scanLookup);
    ASSERT_EQ(tokens.size(), 4);
    EXPECT_EQ(tokens[0].emoji.tag(), QStringLiteral("<:a1:1|https://cdn.example/a.png>"));
    EXPECT_EQ(tokens[1].emoji.tag(), QStringLiteral("<:b2:2>")); // resolved by id instead
    EXPECT_EQ(tokens[2].emoji.tag(), QStringLiteral("<a:c3:3>"));
    EXPECT_TRUE(tokens[2].emoji.animated);
    EXPECT_EQ(tokens[3].emoji.tag(), QStringLiteral("<:ThumbsUp:77>"));
    EXPECT_EQ(tokens[3].emoji.source, QStringLiteral(":thumbsup:"));
}
