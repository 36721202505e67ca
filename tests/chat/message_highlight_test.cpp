#include "utils/manual_app_timer.h"
#include "views/chat/message_highlight.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(MessageHighlight, LastsThreeSecondsAndASecondJumpRestartsIt)
{
    ManualAppTimer timer;
    MessageHighlight highlight;
    QSignalSpy changes(&highlight, &MessageHighlight::changed);

    highlight.trigger(QStringLiteral("1200000000000000123"));
    EXPECT_EQ(highlight.messageIdText(), QStringLiteral("1200000000000000123")); // exact above 2^53
    timer.advance(2000);
    highlight.trigger(5);
    timer.advance(2999);
    EXPECT_EQ(highlight.messageId(), 5);
    timer.advance(1);
    EXPECT_EQ(highlight.messageId(), std::nullopt);
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(timer.pendingCount(), 0);

    highlight.trigger(6);
    highlight.cancel();
    EXPECT_EQ(highlight.messageId(), std::nullopt);
    EXPECT_EQ(timer.pendingCount(), 0);
}
