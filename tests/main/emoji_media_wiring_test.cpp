#include "main/emoji_media_wiring.h"
#include "services/academy_media_service.h"
#include "views/common/emoji_media_source.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

// The emoji views' seams answer from the real media service and catalogue once connected.
TEST(EmojiMediaWiring, SeamsReadTheMediaServiceAndCatalogue)
{
    EmojiMediaWiring::connect();
    EmojiMediaSource &source = EmojiMediaSource::instance();

    const auto smile = source.findByEmoji(QStringLiteral("😀"));
    ASSERT_TRUE(smile);
    EXPECT_FALSE(smile->shortcode.isEmpty());
    EXPECT_FALSE(smile->shortcode.startsWith(u':'));

    CustomEmoji emoji;
    emoji.id = 1600000000000000042LL;
    emoji.name = QStringLiteral("wave_hi");
    QSignalSpy changed(&source, &EmojiMediaSource::changed);
    AcademyMediaService::instance().cacheCustomEmoji(emoji);
    ASSERT_TRUE(source.emojiById(emoji.id));
    EXPECT_EQ(source.emojiById(emoji.id)->name, emoji.name);
    EXPECT_GE(changed.count(), 1) << "a media change reaches the views";
}
