#include "utils/markup/markdown_code_ranges.h"

#include <gtest/gtest.h>

namespace {
// The code pieces of a text, joined with "|".
QString codeRangesReading(const QString &text)
{
    QStringList pieces;
    for (const MarkdownCodeRanges::Range &r : MarkdownCodeRanges::find(text))
        pieces << text.mid(r.start, r.end - r.start);
    return pieces.join(u'|');
}
} // namespace

TEST(MarkdownCodeRangesTest, SpansFencesAndIndentedBlocks)
{
    const struct {
        const char *text, *code;
    } cases[] = {
        {"no code", ""},
        {"a `b` c ``d ` e`` f", "`b`|``d ` e``"},
        {"unclosed `run and ``two", ""},
        {"\\`not code` `code`", "` `"}, // the escaped tick opens nothing; the next pair does
        {"```js\nx @a\n```\nafter `y`", "```js\nx @a\n```|`y`"},
        {"~~~~\nopen to the end", "~~~~\nopen to the end"},
        {"```\na\n~~~\nb\n```", "```\na\n~~~\nb\n```"},
        {"    code\n\n    more\ntext", "    code\n\n    more"},
        {"para\n    not code", ""},
        {"\tcode", "\tcode"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codeRangesReading(QString::fromUtf8(c.text)), QString::fromUtf8(c.code)) << c.text;
}
