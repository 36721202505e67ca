#include "models/klipy_gif.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {
KlipyGif gif(const char *text, std::optional<QString> query = std::nullopt)
{
    return KlipyGif::fromJson(QJsonDocument::fromJson(QByteArray(text)).object(), query);
}
} // namespace

TEST(KlipyGif, PicksRenditionsByOrderSkippingUnsafeOnes)
{
    const KlipyGif g = gif(R"({"id": "123", "slug": "cat dance!", "file": {
        "md": {"gif": {"url": "http://x/md.gif"}, "webp": {"url": 5}},
        "hd": {"gif": {"url": "https://user@x/hd.gif"}},
        "xs": {"webp": {"url": "https://cdn/xs.WEBP", "width": 480, "height": "270", "size": 0}}}})",
                           QStringLiteral("cats"));
    EXPECT_EQ(g.id, 123);
    EXPECT_EQ(g.url, QStringLiteral("https://cdn/xs.WEBP"));
    EXPECT_EQ(g.previewUrl, g.url);
    EXPECT_EQ(g.width, 480);
    EXPECT_EQ(g.height, 270);
    EXPECT_EQ(g.size, 0);
    EXPECT_EQ(g.searchQuery, QStringLiteral("cats"));
    EXPECT_EQ(g.toAttachmentMap().toJson(),
              QByteArray(R"({"url":"https://cdn/xs.WEBP","filename":"cat_dance_.webp","size":0,"content_type":"image/webp",)"
                         R"("width":480,"height":270,"thumbnail_url":"https://cdn/xs.WEBP"})"));

    const KlipyGif both = gif(R"({"id": 7.9, "file": {"sm": {"webp": {"url": "https://c/sm.webp"}},
        "md": {"gif": {"url": "https://c/md.gif", "width": 0, "height": 480, "size": 1000}}}})");
    EXPECT_EQ(both.id, 7);
    EXPECT_EQ(both.url, QStringLiteral("https://c/md.gif"));
    EXPECT_EQ(both.previewUrl, QStringLiteral("https://c/sm.webp"));
    EXPECT_EQ(both.toAttachmentMap().toJson(),
              QByteArray(R"({"url":"https://c/md.gif","filename":"klipy_7.gif","size":1000,"content_type":"image/gif",)"
                         R"("thumbnail_url":"https://c/sm.webp"})"));

    EXPECT_EQ(gif(R"({"id": [1], "file": "x"})").id, 0);
    EXPECT_TRUE(gif(R"({"file": "x"})").url.isEmpty());
}

TEST(KlipyGif, BareAddressesHaveStableIds)
{
    const KlipyGif a = KlipyGif::fromUrl(QStringLiteral("https://cdn/a.gif"));
    EXPECT_EQ(a.id, KlipyGif::fromUrl(QStringLiteral("https://cdn/a.gif")).id);
    EXPECT_NE(a.id, KlipyGif::fromUrl(QStringLiteral("https://cdn/b.gif")).id);
    EXPECT_GE(a.id, 0);
    EXPECT_EQ(a.previewUrl, a.url);
}

TEST(KlipyGif, BlurPreviewDecodesOnceAndFailuresStick)
{
    KlipyGif g;
    EXPECT_FALSE(g.blurPreviewBytes());
    g.blurPreview = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(QByteArray("hello").toBase64());
    EXPECT_EQ(g.blurPreviewBytes(), QByteArray("hello"));
    g.blurPreview = QString::fromLatin1(QByteArray("\xfb\xff", 2).toBase64(QByteArray::Base64UrlEncoding));
    EXPECT_EQ(g.blurPreviewBytes(), QByteArray("\xfb\xff", 2));
    g.blurPreview = QStringLiteral("not*base64");
    EXPECT_FALSE(g.blurPreviewBytes());
    EXPECT_FALSE(g.blurPreviewBytes());

    // The cache stays bounded and still answers after evictions.
    for (int i = 0; i < 600; ++i) {
        g.blurPreview = QString::fromLatin1(QByteArray::number(i).toBase64());
        ASSERT_EQ(g.blurPreviewBytes(), QByteArray::number(i));
    }
}
