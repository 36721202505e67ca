#include "utils/markup/markup_patterns.h"
#include "utils/markup/markup_sigil_scan.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

MarkupNameStarts sigilTestStarts(const QStringList &names)
{
    MarkupNameStarts starts;
    for (const QString &name : names)
        starts.add(name);
    return starts;
}

// The scan may run an expression that then finds nothing, but it must never start after the
// expression's first match.
void expectNoMatchSkipped(const QString &text, qsizetype scanFrom, const QRegularExpression &re)
{
    const QRegularExpressionMatch m = re.match(text);
    if (m.hasMatch()) {
        EXPECT_GE(scanFrom, 0) << qPrintable(text) << " / " << qPrintable(re.pattern());
        EXPECT_LE(scanFrom, m.capturedStart()) << qPrintable(text) << " / " << qPrintable(re.pattern());
    }
}

} // namespace

TEST(MarkupSigilScanTest, NeverSkipsAMatchOfTheSigilExpressions)
{
    const QStringList channelNames{QStringLiteral("general"), QStringLiteral("dup name")};
    const QStringList kelvin{QStringLiteral("\u212Aelvin")}; // folds to an ASCII "k"
    const QRegularExpression channelNamesRe =
        MarkupPatterns::namePattern(u'#', MarkupPatterns::nameAlternation(channelNames), true);
    const QRegularExpression kelvinRe = MarkupPatterns::namePattern(u'@', MarkupPatterns::nameAlternation(kelvin), false);
    const char *texts[] = {
        "#100000000000000001",          "a #100000000000000001x",   "\u00a0@100000000000000001",  "x\u3000#General",
        "(#general) #GENERAL-x",        "@kelvin",                  "@KELVIN and @\u212Aelvin",   "a@b @\x1c\x1f",
        "@\t@\n@ok",                    "\u2028#dup name",          "\U0001F600#general",         "#10000000000000000",
        "@user1@user2 \"@x\" @.\u00e9", "!title #general!",         "",                           "@",
    };
    for (const char *raw : texts) {
        const QString text = QString::fromUtf8(raw);
        const MarkupSigilScan scan(text);
        expectNoMatchSkipped(text, scan.firstBeforeId(u'#'), MarkupPatterns::channelIdHash());
        expectNoMatchSkipped(text, scan.firstBeforeId(u'@'), MarkupPatterns::channelIdAt());
        expectNoMatchSkipped(text, scan.firstBeforeName(u'#', sigilTestStarts(channelNames)), channelNamesRe);
        expectNoMatchSkipped(text, scan.firstBeforeName(u'@', sigilTestStarts(kelvin)), kelvinRe);
        expectNoMatchSkipped(text, scan.firstBeforeGenericName(), MarkupPatterns::genericMention());
    }
}

TEST(MarkupSigilScanTest, FindsNothingWhereNoSigilTokenCanStart)
{
    const MarkupNameStarts general = sigilTestStarts({QStringLiteral("general")});
    const struct {
        const char *text;
        qsizetype hashId, hashName, hashAny, generic;
    } cases[] = {
        {"no sigils at all", -1, -1, -1, -1},
        {"a#100000000000000001 b@x", -1, -1, -1, -1}, // after a letter
        {"#100000000000000001", 0, -1, 0, -1},
        {"#12345 #other", -1, -1, 0, -1},
        {"see #general @ok", -1, 4, 4, 13},
        {"@. @\" @( #", -1, -1, -1, -1},               // a sigil at the end starts nothing
    };
    for (const auto &c : cases) {
        const MarkupSigilScan scan(QString::fromUtf8(c.text));
        EXPECT_EQ(scan.firstBeforeId(u'#'), c.hashId) << c.text;
        EXPECT_EQ(scan.firstBeforeName(u'#', general), c.hashName) << c.text;
        EXPECT_EQ(scan.firstBeforeAny(u'#'), c.hashAny) << c.text;
        EXPECT_EQ(scan.firstBeforeGenericName(), c.generic) << c.text;
    }
}
