#include "utils/markdown/markdown_renderer.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

std::optional<MarkdownEmoji> rendererLookup(const QString &lowerName)
{
    MarkdownEmoji e;
    e.kind = MarkdownEmoji::Kind::Unicode;
    e.name = lowerName;
    if (lowerName == QLatin1String("fire"))
        e.unicode = QString::fromUtf16(u"\U0001F525");
    else if (lowerName == QLatin1String("wave"))
        e.unicode = QString::fromUtf16(u"\U0001F44B");
    else
        return std::nullopt;
    return e;
}

QList<MarkdownBlock> rendered(const QString &content, bool mobile = false)
{
    MarkdownStyle style;
    style.mobile = mobile;
    return MarkdownRenderer::render(content, style, rendererLookup);
}

// What a reader sees of a block's rich text.
QString shownText(const MarkdownBlock &block)
{
    QTextDocument doc;
    doc.setHtml(block.html);
    return doc.toPlainText();
}

QString outlineKind(MarkdownBlock::Kind kind)
{
    switch (kind) {
    case MarkdownBlock::Kind::Paragraph: return QStringLiteral("p");
    case MarkdownBlock::Kind::Heading: return QStringLiteral("h");
    case MarkdownBlock::Kind::Code: return QStringLiteral("code");
    case MarkdownBlock::Kind::Table: return QStringLiteral("table");
    case MarkdownBlock::Kind::Rule: return QStringLiteral("rule");
    case MarkdownBlock::Kind::Image: return QStringLiteral("img");
    }
    return {};
}

// "kind[level] q<quotes> l<lists> marker" per block.
QString outline(const QList<MarkdownBlock> &blocks)
{
    QStringList parts;
    for (const MarkdownBlock &b : blocks) {
        QString s = outlineKind(b.kind) + (b.level ? QString::number(b.level) : QString());
        if (b.quoteDepth)
            s += QStringLiteral(" q") + QString::number(b.quoteDepth);
        if (b.listDepth)
            s += QStringLiteral(" l") + QString::number(b.listDepth);
        if (!b.marker.isEmpty())
            s += u' ' + b.marker;
        parts << s;
    }
    return parts.join(QStringLiteral(" | "));
}

} // namespace

TEST(MarkdownRenderer, BuildsTheBlockStructure)
{
    struct OutlineCase {
        const char16_t *content;
        const char16_t *outline;
    } cases[] = {
        {u"# Title\n\nbody", u"h1 | p"},
        {u"plain text", u"p"},
        {u"> quoted\n>\n> > deeper", u"p q1 | p q2"},
        {u"- a\n- b\n  1. c\n  2. d", u"p l1 \u2022 | p l1 \u2022 | p l2 1. | p l2 2."},
        {u"3) three\n4) four", u"p l1 3) | p l1 4)"},
        {u"- [x] done\n- [ ] todo", u"p l1 \u2611 | p l1 \u2610"},
        {u"- loose\n\n  second paragraph\n- next", u"p l1 \u2022 | p l1 | p l1 \u2022"},
        {u"```js\nlet a = 1\n```", u"code"},
        {u"    indented code", u"code"},
        {u"a\n\n---\n\nb", u"p | rule | p"},
        {u"| a | b |\n|---|--:|\n| 1 | 2 |", u"table"},
        {u"", u""},
    };
    for (const OutlineCase &c : cases)
        EXPECT_EQ(outline(rendered(QString::fromUtf16(c.content))), QString::fromUtf16(c.outline))
            << QString::fromUtf16(c.content).toStdString();
}

TEST(MarkdownRenderer, SizesTextByBlockAndScreen)
{
    EXPECT_EQ(rendered(u"x"_qs, false).first().fontSize, 14.5);
    EXPECT_EQ(rendered(u"x"_qs, true).first().fontSize, 15.0);
    EXPECT_EQ(rendered(u"# x"_qs).first().fontSize, 22.0);
    EXPECT_EQ(rendered(u"## x"_qs).first().fontSize, 19.0);
    EXPECT_EQ(rendered(u"### x"_qs).first().fontWeight, 600);
    EXPECT_EQ(rendered(u"> x"_qs, true).first().fontSize, 14.5);
    // Emoji scale with the text: 1.45 times, held to 18..48 (Unicode) and 20..48 (custom).
    EXPECT_NEAR(MarkdownStyle::unicodeEmojiSize(14), 20.3, 1e-9);
    EXPECT_NEAR(MarkdownStyle::customEmojiSize(14), 20.3, 1e-9);
    EXPECT_EQ(MarkdownStyle::unicodeEmojiSize(12), 18.0);
    EXPECT_EQ(MarkdownStyle::customEmojiSize(12), 20.0);
    EXPECT_EQ(MarkdownStyle::unicodeEmojiSize(40), 48.0);
    EXPECT_EQ(MarkdownStyle::customEmojiSize(40), 48.0);
}

TEST(MarkdownRenderer, RichTextHoldsOnlyEscapedRunsAndFixedTags)
{
    struct EscapeCase {
        const char16_t *content;
        const char16_t *shown;
    } cases[] = {
        {u"<b>bold?</b> <img src=x onerror=alert(1)>", u"<b>bold?</b> <img src=x onerror=alert(1)>"},
        {u"a & b \"q\" 'a'", u"a & b \"q\" 'a'"},
        {u"**b** *i* ~~s~~ `c <i>`", u"b i s c <i>"},
        {u"&amp; &copy; &#128512; &#0; &bogus;", u"& \u00A9 \U0001F600 \uFFFD &bogus;"},
        {u"line one\nline two", u"line one\nline two"},
        {u"\uE000 private \uE001", u"\uE000 private \uE001"}, // never read as stand-ins
        {u"obj \uFFFC", u"obj \uFFFD"},
        {u"<t:99999999999999999999> <time:12:30> <someone@example.org>", u"<t:99999999999999999999> <time:12:30> <someone@example.org>"},
    };
    for (const EscapeCase &c : cases) {
        const auto blocks = rendered(QString::fromUtf16(c.content));
        ASSERT_EQ(blocks.size(), 1) << QString::fromUtf16(c.content).toStdString();
        EXPECT_EQ(shownText(blocks.first()), QString::fromUtf16(c.shown)) << blocks.first().html.toStdString();
        EXPECT_TRUE(blocks.first().links.isEmpty()) << QString::fromUtf16(c.content).toStdString();
    }
    const QString html = rendered(u"**b** *i* ~~s~~"_qs).first().html;
    EXPECT_TRUE(html.contains(u"<b>b</b>"_qs) && html.contains(u"<i>i</i>"_qs) && html.contains(u"<s>s</s>"_qs)) << html.toStdString();
}

TEST(MarkdownRenderer, LinksAreIndexesIntoTheBlockTable)
{
    const auto blocks = rendered(u"[docs](https://a.example/x?q=\"><b>) and [#general](channel://42) and https://b.example/y"_qs);
    ASSERT_EQ(blocks.size(), 1);
    const MarkdownBlock &b = blocks.first();
    EXPECT_EQ(b.links, QStringList({u"https://a.example/x?q=\"><b>"_qs, u"channel://42"_qs, u"https://b.example/y"_qs}));
    EXPECT_TRUE(b.html.contains(u"href=\"0\""_qs) && b.html.contains(u"href=\"1\""_qs) && b.html.contains(u"href=\"2\""_qs));
    EXPECT_FALSE(b.html.contains(u"a.example"_qs)) << "targets never enter the rich text";
    EXPECT_EQ(shownText(b), u"docs and #general and https://b.example/y"_qs);

    // A link inside a link keeps only its text.
    const auto nested = rendered(u"[see https://inner.example](https://outer.example)"_qs);
    ASSERT_EQ(nested.size(), 1);
    EXPECT_EQ(nested.first().html.count(u"<a "_qs), 1) << nested.first().html.toStdString();
    EXPECT_EQ(nested.first().links, QStringList({u"https://outer.example"_qs}));

    // E-mail autolinks stay off: the launcher would refuse them anyway.
    EXPECT_TRUE(rendered(u"write to someone@example.org"_qs).first().links.isEmpty());
    EXPECT_EQ(rendered(u"<https://c.example>"_qs).first().links, QStringList({u"https://c.example"_qs}));
}

TEST(MarkdownRenderer, EmojiRenderOutsideCodeAndStayTextInside)
{
    const auto blocks = rendered(u"**:fire:** <:_x_:5> <a:spin:6> `<:_x_:5> :fire:`\n\n```\n<:_x_:5> :fire:\n```"_qs);
    ASSERT_EQ(blocks.size(), 2);
    const MarkdownBlock &p = blocks[0];
    ASSERT_EQ(p.emojis.size(), 2);
    EXPECT_EQ(p.emojis[0].tag(), u"<:_x_:5>"_qs);
    EXPECT_TRUE(p.emojis[1].animated);
    EXPECT_EQ(p.html.count(u"image://korvel-spacer/"_qs), 2);
    EXPECT_FALSE(p.html.contains(u"<i>x</i>"_qs)) << "no emphasis read inside a tag";
    EXPECT_TRUE(p.html.contains(u"<b><span style=\"font-family:'Noto Color Emoji'"_qs)) << p.html.toStdString();
    EXPECT_TRUE(shownText(p).endsWith(u"<:_x_:5> :fire:"_qs)) << shownText(p).toStdString();
    EXPECT_EQ(blocks[1].text, u"<:_x_:5> :fire:"_qs);
    // Link targets and picture texts get the tokens back as written.
    const auto linked = rendered(u"[go :fire:](https://a.example/:fire:/<:_x_:5>)"_qs);
    EXPECT_EQ(linked.first().links, QStringList({u"https://a.example/:fire:/<:_x_:5>"_qs}));
}

TEST(MarkdownRenderer, RefusedTagsStayTextAroundTheShortcodeInside)
{
    // A tag the grammar refuses is text, and a known shortcode inside it is still an emoji:
    // "<:wave:0>" shows "<", the wave and "0>".
    struct RefusedTagCase {
        const char16_t *content;
        const char16_t *shown;
        qsizetype customEmojis;
    } cases[] = {
        {u"<:wave:0>", u"<\U0001F44B0>", 0},
        {u"<:wave:00>", u"<\U0001F44B00>", 0},
        {u"<:wave:5>", u"\uFFFC", 1},
        // md4c would read these as autolinks to ":w:5" and ":unknown:0".
        {u"<:w:5> <:unknown:0> <1:2>", u"<:w:5> <:unknown:0> <1:2>", 0},
        {u"`<:wave:0>`", u"<:wave:0>", 0},
    };
    for (const RefusedTagCase &c : cases) {
        const auto blocks = rendered(QString::fromUtf16(c.content));
        ASSERT_EQ(blocks.size(), 1) << QString::fromUtf16(c.content).toStdString();
        EXPECT_EQ(shownText(blocks.first()), QString::fromUtf16(c.shown)) << blocks.first().html.toStdString();
        EXPECT_EQ(blocks.first().emojis.size(), c.customEmojis) << QString::fromUtf16(c.content).toStdString();
        EXPECT_TRUE(blocks.first().links.isEmpty()) << QString::fromUtf16(c.content).toStdString();
    }
}

TEST(MarkdownRenderer, PicturesPassTheMediaRuleOrShowTheirText)
{
    struct PictureCase {
        const char16_t *content;
        const char16_t *imageUrl; // empty: no picture block
        const char16_t *shown;    // the text left in place
    } cases[] = {
        {u"![board](https://cdn.example/b.png)", u"https://cdn.example/b.png", u""},
        {u"look ![board](https://cdn.example/b.png) here", u"https://cdn.example/b.png", u"look here"},
        {u"![board](https://cdn.example/b.png)\nnext line", u"https://cdn.example/b.png", u"next line"},
        {u"![ inline ](data:image/png;base64,AAAA)", u"", u"inline"},
        {u"![](/media/a.png \" titled \")", u"", u"titled"},
        {u"![](http://example.org/a.png)", u"", u""},
        {u"![a *b*](javascript:alert(1))", u"", u"a b"},
    };
    for (const PictureCase &c : cases) {
        const auto blocks = rendered(QString::fromUtf16(c.content));
        QString image;
        QString shown;
        for (const MarkdownBlock &b : blocks) {
            if (b.kind == MarkdownBlock::Kind::Image)
                image = b.imageUrl;
            else
                shown += shownText(b);
        }
        EXPECT_EQ(image, QString::fromUtf16(c.imageUrl)) << QString::fromUtf16(c.content).toStdString();
        EXPECT_EQ(shown, QString::fromUtf16(c.shown)) << QString::fromUtf16(c.content).toStdString();
    }
}

TEST(MarkdownRenderer, CopiedTextNeverHoldsObjectReplacements)
{
    MarkdownEmoji a;
    a.name = u"party"_qs;
    MarkdownEmoji b;
    b.name = u"spin"_qs;
    const QList<MarkdownEmoji> emojis{a, b};
    struct CopyCase {
        const char16_t *selected;
        qsizetype first;
        const char16_t *copied;
    } cases[] = {
        {u"hi \uFFFC and \uFFFC!", 0, u"hi :party: and :spin:!"},
        {u"\uFFFC end", 1, u":spin: end"},
        {u"\uFFFC\uFFFC", 1, u":spin:"},
        {u"one\u2029two\u2028three", 0, u"one\ntwo\nthree"},
        {u"\uFDD0cell\uFDD1", 0, u"cell"},
    };
    for (const CopyCase &c : cases)
        EXPECT_EQ(MarkdownRenderer::copyText(QString::fromUtf16(c.selected), emojis, c.first), QString::fromUtf16(c.copied));
}

TEST(MarkdownRenderer, BoundsTheNumberOfBlocks)
{
    QString many;
    for (int i = 0; i < MarkdownRenderer::maxBlocks + 50; ++i)
        many += u"p\n\n"_qs;
    EXPECT_EQ(rendered(many).size(), MarkdownRenderer::maxBlocks);
}
