#include "utils/app_settings.h"
#include "views/markdown/markdown_media.h"

#include <gtest/gtest.h>

TEST(MarkdownMedia, StickersLoadOnlyFromAllowedAddresses)
{
    AppSettings::Scope scope;
    ASSERT_TRUE(AppSettings::setBackendUrl(QUrl(u"http://127.0.0.1:8080"_qs)));
    struct StickerMediaCase {
        const char16_t *content;
        bool valid;
        bool animated;
    } cases[] = {
        {u"[sticker:5|https://cdn.example/s.webp|Cat|WEBP|TRUE]", true, true},
        {u"[sticker:5|https://cdn.example/s.gif?v=2|Cat|webp|false]", true, true}, // a .gif plays
        {u"[sticker:5|https://cdn.example/s.png|Cat|png|false]", true, false},
        {u"[sticker:5|http://127.0.0.1:8080/media/stickers/s.png|Cat|png|false]", true, false}, // the local backend
        {u"[sticker:5|http://cdn.example/s.png|Cat|png|false]", false, false},
        {u"[sticker:5|https://u:p@cdn.example/s.png|Cat|png|false]", false, false},
        {u"look [sticker:5|https://cdn.example/s.png|Cat|png|false]", false, false},
    };
    for (const StickerMediaCase &c : cases) {
        const QVariantMap sticker = MarkdownMedia::sticker(QString::fromUtf16(c.content));
        EXPECT_EQ(sticker.value(u"valid"_qs).toBool(), c.valid) << QString::fromUtf16(c.content).toStdString();
        EXPECT_EQ(sticker.value(u"animated"_qs).toBool(), c.animated) << QString::fromUtf16(c.content).toStdString();
    }
}

TEST(MarkdownMedia, EmojiSizesFollowTheText)
{
    EXPECT_NEAR(MarkdownMedia::previewEmojiSize(14), 18.9, 1e-9);
    EXPECT_NEAR(MarkdownMedia::previewEmojiSize(0), 18.9, 1e-9); // no size given: 14
    EXPECT_EQ(MarkdownMedia::previewEmojiSize(30), 32.0);
    EXPECT_EQ(MarkdownMedia::previewEmojiSize(8), 16.0);
    EXPECT_EQ(MarkdownMedia::inlineEmojiSize(0, false), 22.0);
    EXPECT_EQ(MarkdownMedia::inlineEmojiSize(0, true), 23.0);
    EXPECT_NEAR(MarkdownMedia::inlineEmojiSize(14, false), 20.3, 1e-9);
}

TEST(MarkdownMedia, EmojiTextEscapesTextAndDrawsOnlyAllowedPictures)
{
    const QString markup = MarkdownMedia::emojiText(
        u"<b>hi</b> & :smile: <:party:5|https://cdn.example/p.png> <:wave:6|data:x> `<:code:7|https://cdn.example/c.png>`"_qs, 19);
    EXPECT_TRUE(markup.startsWith(u"&lt;b&gt;hi&lt;/b&gt; &amp; "_qs)) << markup.toStdString();
    EXPECT_TRUE(markup.contains(QString::fromUtf16(u"\U0001F604"))) << markup.toStdString();
    EXPECT_EQ(markup.count(u"<img "_qs), 1) << markup.toStdString();
    EXPECT_TRUE(markup.contains(u"width=\"19\""_qs));
    EXPECT_TRUE(markup.contains(u":wave:"_qs)) << "an unknown picture shows the name";
    EXPECT_TRUE(markup.contains(u"`&lt;:code:7|https://cdn.example/c.png&gt;`"_qs)) << "code stays text";
}

TEST(MarkdownMedia, CustomEmojiTagKeepsOnlyAllowedAddresses)
{
    EXPECT_EQ(MarkdownMedia::customEmojiTag(u"5"_qs, u"party"_qs, u"https://cdn.example/p.png"_qs, false),
              u"<:party:5|https://cdn.example/p.png>"_qs);
    EXPECT_EQ(MarkdownMedia::customEmojiTag(u"5"_qs, u"party"_qs, u"http://cdn.example/p.png"_qs, true), u"<a:party:5>"_qs);
    EXPECT_EQ(MarkdownMedia::customEmojiTag(u"5"_qs, u"party"_qs, QString(), false), u"<:party:5>"_qs);
}
