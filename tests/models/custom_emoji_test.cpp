#include "models/custom_emoji.h"

#include "record_test_support.h"

#include <QRegularExpression>
#include <random>

namespace {

struct Tok {
    qsizetype start, end;
    bool operator==(const Tok &) const = default;
};

QList<Tok> tokensOf(const QString &content)
{
    QList<Tok> out;
    ContentTokenizer tokens(content);
    while (const auto t = tokens.next())
        out.append({t->start, t->end});
    return out;
}

// The content grammar written as a backtracking regular expression (ECMAScript's "$" is PCRE's
// "\z"; the test alphabet keeps \s and \d to ASCII, where both engines agree).
QList<Tok> referenceTokensOf(const QString &content)
{
    static const QRegularExpression pattern(QStringLiteral(
        "(`+)[\\s\\S]*?\\1(?!`)|(?:^|\\n)[ \\t]{0,3}~{3,}[^\\n]*(?:\\n[\\s\\S]*?(?:\\n[ \\t]{0,3}~{3,}[ \\t]*(?=\\n|\\z)|\\z))?"
        "|https?://[^\\s<>]+|\\\\[^\\n]|<(a)?:([a-zA-Z0-9_]{2,32}):([0-9]+)(?:\\|([^>\\r\\n]+))?>|:([a-zA-Z0-9_]{2,32}):"));
    static const QRegularExpression tagAtStart(QStringLiteral("^<(a)?:([a-zA-Z0-9_]{2,32}):([0-9]+)(?:\\|([^>\\r\\n]+))?>"));
    QList<Tok> out;
    auto it = pattern.globalMatch(content);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString text = m.captured(0);
        if (text.startsWith(u':') || tagAtStart.match(text).hasMatch())
            out.append({m.capturedStart(0), m.capturedEnd(0)});
    }
    return out;
}

std::optional<CustomEmoji> knownWave(const QString &lowerName)
{
    if (lowerName != QLatin1StringView("wave"))
        return std::nullopt;
    CustomEmoji e;
    e.id = 12;
    e.name = QStringLiteral("Wave");
    return e;
}

} // namespace

TEST(CustomEmojiTag, ParsesOnlyWholeWellFormedTags)
{
    struct Case {
        const char16_t *text;
        qint64 id; // 0: not a tag
        bool animated;
        const char16_t *name;
        const char16_t *extra;
    } cases[] = {
        {u"<:wave:12>", 12, false, u"wave", nullptr},
        {u"  <a:wave:12>  ", 12, true, u"wave", nullptr},
        {u"<:wave:0012>", 12, false, u"wave", nullptr},
        {u"<:wave:12|img>", 12, false, u"wave", u"img"},
        {u"<:ab:9223372036854775807>", 9223372036854775807LL, false, u"ab", nullptr},
        {u"<:ab:9223372036854775808>", 0},
        {u"<:ab:0>", 0},
        {u"<:a:5>", 0},
        {u"<:abcdefghijklmnopqrstuvwxyz0123456:5>", 0}, // 33 characters
        {u"<:wave:12|>", 0},
        {u"<:wave:12|a\nb>", 0},
        {u"<:wa-ve:12>", 0},
        {u"<:wave:１２>", 0}, // full-width digits are not digits here
        {u"<:wave:12>x", 0},
        {u"<b:wave:12>", 0},
        {u"", 0},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const auto parsed = CustomEmoji::tryParseTag(text);
        if (c.id == 0) {
            EXPECT_FALSE(parsed) << text.toStdString();
            EXPECT_EQ(CustomEmoji::reactionKey(text), text.trimmed());
            continue;
        }
        ASSERT_TRUE(parsed) << text.toStdString();
        EXPECT_EQ(parsed->id, c.id);
        EXPECT_EQ(parsed->animated, c.animated);
        EXPECT_EQ(parsed->name, QString::fromUtf16(c.name));
        EXPECT_EQ(parsed->extra, c.extra ? std::optional(QString::fromUtf16(c.extra)) : std::nullopt);
        EXPECT_EQ(CustomEmoji::reactionKey(text), QStringLiteral("custom:") + QString::number(c.id));
    }
    EXPECT_EQ(CustomEmoji::reactionKey(u" 👍 "), QStringLiteral("👍"));
}

TEST(CustomEmojiTag, DisplayFormsShowShortcodes)
{
    CustomEmoji e = CustomEmoji::fromJson(QJsonDocument::fromJson(R"({"id": 12, "name": "wave"})").object());
    EXPECT_EQ(e.tag(), QStringLiteral("<:wave:12>"));
    e.isAnimated = true;
    EXPECT_EQ(e.tag(), QStringLiteral("<a:wave:12>"));
    EXPECT_EQ(e.shortcode(), QStringLiteral(":wave:"));

    EXPECT_EQ(CustomEmoji::displayText(QStringLiteral("hi <:wave:12> <:ab:0> <a:cat:7|u>!<:x:1>")),
              QStringLiteral("hi :wave: <:ab:0> :cat:!<:x:1>"));
    const QString plain = QString::fromLatin1("nothing to see");
    EXPECT_TRUE(CustomEmoji::displayText(plain).isSharedWith(plain));
    EXPECT_EQ(CustomEmoji::cleanDisplayEmoji(u" <:wave:12|img> "), QStringLiteral(":wave:"));
    EXPECT_EQ(CustomEmoji::cleanDisplayEmoji(u" 🎉 "), QStringLiteral("🎉"));
}

TEST(CustomEmojiContent, RewritesKnownShortcodesOutsideCodeLinksAndEscapes)
{
    struct Case {
        const char16_t *in;
        const char16_t *out;
    } cases[] = {
        {u"hi :Wave: and :nope:", u"hi <:Wave:12> and :nope:"},
        {u"`:wave:` :wave:", u"`:wave:` <:Wave:12>"},
        {u"``a ` :wave: ``", u"``a ` :wave: ``"},
        {u"```\n:wave:\n```", u"```\n:wave:\n```"},
        {u"x\n~~~\n:wave:\n~~~\n:wave:", u"x\n~~~\n:wave:\n~~~\n<:Wave:12>"},
        {u"~~~ unclosed\n:wave:", u"~~~ unclosed\n:wave:"},
        {u"see https://example.com/:wave: :wave:", u"see https://example.com/:wave: <:Wave:12>"},
        {u"\\:wave: :wave:", u"\\:wave: <:Wave:12>"},
        {u"<:wave:5> stays", u"<:wave:5> stays"},
        {u"a:b :w: ::wave::", u"a:b :w: :<:Wave:12>:"},
        {u"` lone backtick :wave:", u"` lone backtick <:Wave:12>"},
    };
    for (const Case &c : cases) {
        const QString in = QString::fromUtf16(c.in);
        EXPECT_EQ(CustomEmoji::canonicalizeMessageContent(in, knownWave), QString::fromUtf16(c.out)) << in.toStdString();
    }
    const QString noColon = QString::fromLatin1("no colon here");
    EXPECT_TRUE(CustomEmoji::canonicalizeMessageContent(noColon, knownWave).isSharedWith(noColon));
}

// The hand-written scanner must find exactly what the grammar's regular expression finds.
TEST(CustomEmojiContent, TokenizerAgreesWithTheGrammarOnRandomContent)
{
    const QList<QString> fragments = {
        QStringLiteral("`"), QStringLiteral("``"), QStringLiteral("```"), QStringLiteral("~~~"), QStringLiteral("~"),
        QStringLiteral("\n"), QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral(":"), QStringLiteral("ab"),
        QStringLiteral("_x9"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<a:"), QStringLiteral("|i"),
        QStringLiteral("12"), QStringLiteral("\\"), QStringLiteral("http://"), QStringLiteral("https://h"),
        QStringLiteral(":wave:"), QStringLiteral("<:wave:12>"), QStringLiteral("\r"), QStringLiteral("é"),
    };
    std::mt19937 rng(4242);
    for (int round = 0; round < 20000; ++round) {
        QString content;
        const int count = int(rng() % 24);
        for (int i = 0; i < count; ++i)
            content += fragments.at(qsizetype(rng() % fragments.size()));
        ASSERT_EQ(tokensOf(content), referenceTokensOf(content)) << content.toStdString();
    }
}

TEST(CustomEmojiContent, LongBacktickRunsCloseAsTheGrammarSays)
{
    // Decreasing runs: each opening closes at the next, shorter run (a naive matcher rescans the
    // rest of the content for every opening); a run of 2 with only a 1 after it stands alone.
    auto content = [](int runs) {
        QString text;
        for (int n = runs; n > 0; --n)
            text += QString(n, u'`') + QStringLiteral(" :wave: ");
        return text;
    };
    EXPECT_EQ(tokensOf(content(40)), referenceTokensOf(content(40)));
    EXPECT_EQ(tokensOf(content(600)).size(), 301);
    EXPECT_TRUE(tokensOf(QString(200000, u':') + QStringLiteral("<:a")).isEmpty());
}

TEST(CustomEmojiRecord, ReadsJsonTolerantlyAndWritesItsKeys)
{
    const auto json = [](const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); };
    const CustomEmoji e = CustomEmoji::fromJson(json(R"({"id": 12.9, "academy_id": 1100000000000000001, "name": "wave",
        "asset_url": "https://cdn/e.webp", "is_animated": "yes", "creator_id": 7, "academy_name": "Hall",
        "created_at": "2025-05-01T10:00:00.123456Z", "updated_at": " "})"));
    EXPECT_EQ(e.id, 12);
    EXPECT_EQ(e.academyId, 1100000000000000001LL);
    EXPECT_FALSE(e.isAnimated); // not a boolean: the default
    EXPECT_EQ(e.academyName, QStringLiteral("Hall"));
    EXPECT_FALSE(e.updatedAt);
    EXPECT_EQ(e.toJson().toJson(),
              QByteArray(R"({"id":12,"academy_id":1100000000000000001,"name":"wave","asset_url":"https://cdn/e.webp",)"
                         R"("is_animated":false,"creator_id":7,"created_at":"2025-05-01T10:00:00.123456Z","updated_at":null})"));
    EXPECT_EQ(CustomEmoji::fromJson(json(R"({"id": "12"})")).id, 0);
    EXPECT_EQ(CustomEmoji::fromJson(json(R"({"academy_name": "Hall"})"), QString()).academyName, QString());

    CustomEmoji other;
    other.id = 12;
    EXPECT_EQ(e, other); // identity is the id

    const AcademyEmojiGroup group = AcademyEmojiGroup::fromJson(json(R"({"academy_id": 5, "academy_name": "Hall",
        "emojis": [1, "x", {"id": 3, "academy_id": 9, "academy_name": "Other"}]})"));
    ASSERT_EQ(group.emojis.size(), 1);
    EXPECT_EQ(group.emojis[0].academyName, QStringLiteral("Hall"));
    EXPECT_EQ(group.emojis[0].academyId, 9);
}

TEST(CustomEmojiContent, ArbitraryInputNeverHangsOrCrashes)
{
    const QList<QByteArray> seeds = {"hi :wave: `code` <:x:1>", "~~~\n:a_b:\n~~~", "``` ` `` ````", "\\:wave: https://x/:y:",
                                     "<a:ab:99999999999999999999|zz>", "[sticker:1|https://h/x|n|png|true]"};
    for (const QByteArray &bytes : garbledInputs(seeds, 3000)) {
        QString text = QString::fromUtf8(bytes);
        // The reference engine's \s is ASCII-only; keep the comparison to where both agree.
        for (QChar &c : text) {
            if (c.unicode() >= 0x80 && c.isSpace())
                c = u'x';
        }
        (void)CustomEmoji::canonicalizeMessageContent(text, knownWave);
        (void)CustomEmoji::displayText(text);
        (void)CustomEmoji::reactionKey(text);
        ASSERT_EQ(tokensOf(text), referenceTokensOf(text)) << bytes.toHex().toStdString();
    }
}

TEST(CustomEmojiContent, UnterminatedExtraPartsStillLeaveLaterTagsFound)
{
    // Tags whose "|extra" part never closes on their line: a scanner that rescans the rest of the
    // line for every "<" is quadratic here; the skip must not hide the tags after the line end.
    auto content = [](int count) {
        QString line;
        for (int i = 0; i < count; ++i)
            line += QStringLiteral("<:ab:1|x :wave: ");
        return line + QStringLiteral("\n<:cd:2|y> <:ef:3>");
    };
    EXPECT_EQ(tokensOf(content(30)), referenceTokensOf(content(30)));
    const QString big = content(6000);
    const QList<Tok> found = tokensOf(big);
    ASSERT_EQ(found.size(), 2 * 6000 + 2); // ":ab:" and ":wave:" on the line, then the two tags
    EXPECT_EQ(found.last().end, big.size());
    EXPECT_TRUE(CustomEmoji::displayText(big).endsWith(QStringLiteral("\n:cd: :ef:")));
}
