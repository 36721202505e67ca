#include "utils/message_preview.h"

#include "utils/app_settings.h"

#include <gtest/gtest.h>

namespace {
class MessagePreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings::setPublicWebOrigin(QUrl(QStringLiteral("https://korvel.example")));
        AppSettings::setLinkHosts({QStringLiteral("a+b.example")}, {}, {});
    }
    void TearDown() override { AppSettings::reset(); }
    const AppLocalizations en{QStringLiteral("en")};
};
} // namespace

TEST_F(MessagePreviewTest, Stickers)
{
    EXPECT_EQ(MessagePreview::inlineText(QStringLiteral(" [sticker:7|https://cdn.example/s.webp|Cat|WEBP|false] "), en),
              QStringLiteral("Sticker: Cat"));
    const char *malformed[] = {
        "[sticker:0|https://cdn.example/s.webp|Cat|webp|false]",    // id not positive
        "[sticker:7|ftp://cdn.example/s.webp|Cat|webp|false]",      // scheme
        "[sticker:7|https://u:p@cdn.example/s.webp|Cat|webp|false]", // user information
        "[sticker:7|https://cdn.example/s.webp|  |webp|false]",     // blank name
        "[sticker:7|https://cdn.example/s.webp|Cat|bmp|false]",     // format
        "[sticker:7|https://cdn.example/s.webp|Cat|webp|maybe]",    // flag
        "[sticker:7|https://cdn.example/s.webp|Cat|webp]",          // four fields
    };
    for (const char *text : malformed)
        EXPECT_EQ(MessagePreview::inlineText(QString::fromUtf8(text), en), QString::fromUtf8(text)) << text;
}

TEST_F(MessagePreviewTest, TeachingAndFeedbackLinks)
{
    const struct {
        const char *content, *expected;
    } cases[] = {
        {"see https://korvel.example/academy/42/teaching", "see Learning"},
        {"see http://www.korvel.example/academies/42/gradebook?tab=2 now", "see Learning now"},
        {"see HTTPS://APP.KORVEL.EXAMPLE/Academy/42/Teaching#x", "see Learning"},
        {"korvel://academy/42/teaching", "Learning"},
        {"open /academy/42/teaching/", "open Learning"},
        {"open academy/42/teaching", "open Learning"},
        {"https://korvel.example/event/9/feedback?s=1", "Event & host reviews"},
        {"(https://korvel.example/academies/3/feedback)", "(Event & host reviews)"},
        {"https://a+b.example/academy/1/teaching", "Learning"},
        {"https://aab.example/academy/1/teaching", "https://aab.exampleLearning"}, // the host is escaped, so "+" is literal
        {"teaching is fun", "teaching is fun"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MessagePreview::inlineText(QString::fromUtf8(c.content), en), QString::fromUtf8(c.expected)) << c.content;
}

TEST_F(MessagePreviewTest, PlainTextShowsCustomEmojiNames)
{
    AppLocalizations::load(QStringLiteral("en"));
    EXPECT_EQ(MessagePreview::plainText(QStringLiteral("hi <:wave:123> <a:party_time:9|x> <:zero:0> <:x:5>")),
              QStringLiteral("hi :wave: :party_time: <:zero:0> <:x:5>"));
    EXPECT_EQ(MessagePreview::plainText(QStringLiteral("[sticker:7|https://cdn.example/s.png|Cat|png|true]")), QStringLiteral("Sticker: Cat"));
    AppLocalizations::load(QStringLiteral("uz"));
}
