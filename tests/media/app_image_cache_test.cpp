#include "services/app_image_cache.h"
#include "services/decoded_image_lru.h"
#include "services/media_settings.h"

#include <gtest/gtest.h>

TEST(AppImageCacheKeys, CleanKeyAndAnimated)
{
    const QList<std::pair<QString, QString>> keys = {
        {"https://h/a.png?x=1", "https://h/a.png"}, {"https://h/a.png", "https://h/a.png"}, {"", ""}, {"?x=1", ""}};
    for (const auto &[url, key] : keys)
        EXPECT_EQ(AppImageCache::cleanCacheKey(url), key);
    const QList<std::pair<QString, bool>> animated = {
        {"https://h/a.GIF?sig=2", true}, {"https://h/a.gifv", false}, {"", false}, {"https://h/a.png?f=.gif", false}};
    for (const auto &[url, expected] : animated)
        EXPECT_EQ(AppImageCache::isAnimatedUrl(url), expected) << url.toStdString();
}

TEST(AppImageCacheKeys, GifServiceMedia)
{
    MediaSettings::setGifMediaDomain("gifs.example");
    const QList<std::pair<QString, bool>> cases = {
        {"https://gifs.example/x.gif", true}, {"https://MEDIA.Gifs.Example/x.gif", true},
        {"https://evilgifs.example/x.gif", false}, {"https://gifs.example.evil/x.gif", false},
        {"http://[::1", false}, {"not a url", false}, {"", false}};
    for (const auto &[url, expected] : cases)
        EXPECT_EQ(AppImageCache::isKlipyMedia(url), expected) << url.toStdString();
    MediaSettings::reset();
}

TEST(AppImageCacheKeys, DecodeSize)
{
    using O = std::optional<double>;
    using I = std::optional<int>;
    const QString still = "https://h/p.png";
    struct DecodeCase {
        QString url;
        I memW, memH;
        O w, h;
        double ratio;
        QSize expected;
    };
    const QList<DecodeCase> cases = {
        {still, {}, {}, 40.0, 40.0, 2.0, QSize(80, 0)},
        {still, {}, {}, 40.0, 40.0, 4.0, QSize(120, 0)},
        {still, {}, {}, 10.0, 10.0, 1.0, QSize(32, 0)},
        {still, {}, {}, 10.0, 10.0, 0.5, QSize(32, 0)},
        {still, {}, {}, 1200.0, 100.0, 2.0, QSize(0, 200)},
        {still, {}, {}, std::numeric_limits<double>::infinity(), {}, 2.0, QSize()},
        {still, {}, {}, 1199.0, {}, 3.0, QSize(1600, 0)},
        {still, 300, 500, 40.0, 40.0, 2.0, QSize(300, 0)},
        {still, {}, 500, 40.0, 40.0, 2.0, QSize(0, 500)},
        {"https://h/a.gif?x", 300, {}, 40.0, 40.0, 2.0, QSize()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AppImageCache::decodeSizeFor(c.url, c.memW, c.memH, c.w, c.h, c.ratio), c.expected);
    EXPECT_EQ(AppImageCache::fitWithin(QSize(400, 200), QSize(100, 0)), QSize(100, 50));
    EXPECT_EQ(AppImageCache::fitWithin(QSize(40, 20), QSize(100, 100)), QSize(40, 20));
}

TEST(AppImageCacheKeys, DecodedImageLruHonoursCountAndBytes)
{
    DecodedImageLru lru(3, 3 * 400);
    const QImage tenByTen(10, 10, QImage::Format_ARGB32); // 400 bytes
    lru.insert("a", tenByTen);
    lru.insert("b", tenByTen);
    lru.insert("c", tenByTen);
    ASSERT_TRUE(lru.get("a")); // a is now the newest
    lru.insert("d", tenByTen);
    EXPECT_FALSE(lru.contains("b"));
    EXPECT_TRUE(lru.contains("a"));
    EXPECT_EQ(lru.bytes(), 1200);
    lru.insert("big", QImage(20, 10, QImage::Format_ARGB32)); // 800 bytes pushes two out
    EXPECT_EQ(lru.count(), 2);
    EXPECT_LE(lru.bytes(), 1200);
    lru.insert("huge", QImage(40, 40, QImage::Format_ARGB32)); // above the limit alone: not kept
    EXPECT_FALSE(lru.contains("huge"));
    EXPECT_EQ(AppImageCache::decodedImages().maxCount(), 1500);
    EXPECT_EQ(AppImageCache::decodedImages().maxBytes(), 167772160);
}

TEST(AppImageCacheKeys, FirstFramesAreSharedAndEvictedOldestFirst)
{
    AppImageCache::clearFirstFrameCache();
    QImage first(4, 4, QImage::Format_ARGB32);
    first.fill(Qt::red);
    const auto held = AppImageCache::cacheAndCloneFirstFrame("k0", first);
    ASSERT_TRUE(held);
    QImage other(4, 4, QImage::Format_ARGB32);
    other.fill(Qt::blue);
    // A second view of the same key gets the cached frame, not its own.
    EXPECT_EQ(AppImageCache::cacheAndCloneFirstFrame("k0", other)->pixelColor(0, 0), QColor(Qt::red));
    for (int i = 1; i <= 160; ++i)
        AppImageCache::cacheAndCloneFirstFrame(QStringLiteral("k%1").arg(i), other);
    EXPECT_EQ(AppImageCache::firstFrameCount(), 160);
    EXPECT_FALSE(AppImageCache::getCachedFirstFrame("k0"));
    // The evicted frame a view still holds stays valid.
    EXPECT_EQ(held->pixelColor(0, 0), QColor(Qt::red));
    EXPECT_FALSE(AppImageCache::cacheAndCloneFirstFrame("null", QImage()));
    AppImageCache::clearFirstFrameCache();
    EXPECT_EQ(AppImageCache::firstFrameCount(), 0);
}
