// Sprites are drawn once per look and size, then shared; the oldest go when the cache is full.
#include "views/common/painted_sprite_cache.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {
struct SpriteDraws {
    int count = 0;
    QColor colour = Qt::red;
    void operator()(QPainter &painter, const QRectF &box)
    {
        ++count;
        painter.fillRect(box, colour);
    }
};
} // namespace

TEST(PaintedSpriteCacheTest, DrawsOncePerKeySizeAndRatio)
{
    PaintedSpriteCache<QString> cache;
    SpriteDraws draws;
    const QImage first = cache.sprite("disc", QSizeF(10, 10), 1.0, draws);
    const QImage again = cache.sprite("disc", QSizeF(10, 10), 1.0, draws);
    EXPECT_EQ(draws.count, 1);
    EXPECT_EQ(again.cacheKey(), first.cacheKey()) << "one shared picture";
    EXPECT_EQ(first.pixelColor(5, 5), QColor(Qt::red));

    // Each case is a sprite of its own, drawn at the pixel ratio's size.
    const struct {
        const char *key;
        QSizeF size;
        double ratio;
        QSize pixels;
    } cases[] = {
        {"disc", {12, 10}, 1.0, {12, 10}},
        {"disc", {10, 10}, 2.0, {20, 20}},
        {"disc", {10.5, 10}, 1.5, {16, 15}},
        {"badge", {10, 10}, 1.0, {10, 10}},
    };
    for (const auto &c : cases) {
        const int before = draws.count;
        const QImage sprite = cache.sprite(c.key, c.size, c.ratio, draws);
        EXPECT_EQ(draws.count, before + 1) << c.key << " " << c.size.width() << "@" << c.ratio;
        EXPECT_EQ(sprite.size(), c.pixels);
        EXPECT_EQ(sprite.devicePixelRatio(), c.ratio);
    }
}

TEST(PaintedSpriteCacheTest, OldestGoesFirstPastCapacity)
{
    PaintedSpriteCache<QString> cache(2);
    SpriteDraws draws;
    cache.sprite("a", QSizeF(4, 4), 1.0, draws);
    cache.sprite("b", QSizeF(4, 4), 1.0, draws);
    cache.sprite("a", QSizeF(4, 4), 1.0, draws); // a hit does not renew "a"
    cache.sprite("c", QSizeF(4, 4), 1.0, draws);
    EXPECT_EQ(cache.size(), 2);
    EXPECT_EQ(draws.count, 3);
    cache.sprite("b", QSizeF(4, 4), 1.0, draws);
    EXPECT_EQ(draws.count, 3) << "b stayed";
    cache.sprite("a", QSizeF(4, 4), 1.0, draws);
    EXPECT_EQ(draws.count, 4) << "a went first";
}
