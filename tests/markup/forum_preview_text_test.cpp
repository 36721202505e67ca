#include "utils/app_date_time.h"
#include "utils/markup/forum_preview_text.h"

#include <gtest/gtest.h>

TEST(ForumPreviewTextTest, ReducesMarkupToOneLine)
{
    const AppLocalizations en(QStringLiteral("en"));
    Channel general;
    general.id = 7;
    general.name = QStringLiteral("general");
    const QList<Channel> channels{general};
    const QList<MarkupEvent> events{{5, QStringLiteral("Math Night")}};
    const struct {
        const char *markup, *line;
    } cases[] = {
        {"# Title\n\n> quoted *bold* _it_ ~~gone~~", "Title quoted bold it gone"},
        {"before\n```js\nlet x = 1;\n```\nafter `inline` code", "before [code] after inline code"},
        {"read [the guide](https://x.example/g) in <#7> or <#8>", "read the guide in #general or #channel"},
        {"<event:5> then <event:6>", "!Math Night then !Event"},
        {"at <t:99999999999999999>", "at <t:99999999999999999>"},
        {"  many   spaces\tand\nlines  ", "many spaces and lines"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ForumPreviewText::oneLine(QString::fromUtf8(c.markup), channels, events, en), QString::fromUtf8(c.line)) << c.markup;
    const QString stamp = AppDateTime::formatTimestampTag(1700000000, QStringLiteral("f"), en);
    EXPECT_EQ(ForumPreviewText::oneLine(QStringLiteral("at <t:1700000000>"), channels, events, en), QStringLiteral("at ") + stamp);
}
