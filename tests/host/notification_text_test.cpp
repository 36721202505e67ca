#include "notification_text.h"

#include <gtest/gtest.h>

TEST(NotificationText, TitleAndMessageFromArguments)
{
    using M = ChannelValue::Map;
    struct NotificationTextCase {
        ChannelValue args;
        std::string title;
        std::string message;
    };
    const NotificationTextCase cases[] = {
        {ChannelValue(), "Korvel", ""},
        {M{}, "Korvel", ""},
        {M{{"title", "Ann"}, {"message", "hi"}}, "Ann", "hi"},
        {M{{"title", 5}, {"message", true}}, "Korvel", ""}, // wrong types count as absent
        {M{{"message", "[call:video|missed]"}}, "Korvel", "Missed Video Call"},
        {M{{"title", "<b>x</b>"}, {"message", "a & b"}}, "<b>x</b>", "a & b"},
    };
    for (const auto &c : cases) {
        const NotificationText text = NotificationText::fromArguments(c.args);
        EXPECT_EQ(text.titleUtf8(), c.title);
        EXPECT_EQ(text.messageUtf8(), c.message);
    }
}

TEST(NotificationText, CutToTheBalloonAtCodePoints)
{
    const std::string longTitle(100, 'T');
    const std::string longMessage(300, 'm');
    NotificationText text = NotificationText::fromArguments(ChannelValue::Map{{"title", longTitle}, {"message", longMessage}});
    EXPECT_EQ(text.title.size(), 63u);
    EXPECT_EQ(text.message.size(), 255u);

    // 62 units, then an emoji: the pair does not fit in 63 and goes whole.
    const std::string emojiTitle = std::string(62, 'a') + "\xF0\x9F\x98\x80";
    text = NotificationText::fromArguments(ChannelValue::Map{{"title", emojiTitle}});
    EXPECT_EQ(text.titleUtf8(), std::string(62, 'a'));
}
