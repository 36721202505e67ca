#include "services/badge_image_preprocessor.h"
#include "utils/bicubic_resampler.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

QByteArray badgeEncoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

TEST(BicubicResampler, KernelAndFlatColour)
{
    EXPECT_DOUBLE_EQ(BicubicResampler::kernel(0), 1.0);
    EXPECT_DOUBLE_EQ(BicubicResampler::kernel(1), 0.0);
    EXPECT_DOUBLE_EQ(BicubicResampler::kernel(2), 0.0);
    EXPECT_DOUBLE_EQ(BicubicResampler::kernel(0.5), 0.5625);
    EXPECT_DOUBLE_EQ(BicubicResampler::kernel(-1.5), -0.0625);

    for (const QSize &from : {QSize(300, 300), QSize(40, 40), QSize(7, 3)}) {
        QImage flat(from, QImage::Format_ARGB32);
        flat.fill(QColor(10, 200, 30, 128));
        const QImage scaled = BicubicResampler::resize(flat, QSize(128, 128));
        ASSERT_EQ(scaled.size(), QSize(128, 128));
        const QColor c = scaled.pixelColor(64, 64);
        EXPECT_NEAR(c.alpha(), 128, 1);
        EXPECT_NEAR(c.red(), 10, 2);
        EXPECT_NEAR(c.green(), 200, 2);
    }
    EXPECT_TRUE(BicubicResampler::resize(QImage(), QSize(4, 4)).isNull());
    EXPECT_TRUE(BicubicResampler::resize(QImage(4, 4, QImage::Format_ARGB32), QSize(0, 4)).isNull());
}

TEST(BicubicResampler, ShrinkingAveragesInsteadOfSkipping)
{
    // One-pixel stripes shrunk 8 times must come out grey, not as whichever stripe a
    // four-tap filter happened to land on.
    QImage stripes(256, 256, QImage::Format_RGB32);
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 256; ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QImage small = BicubicResampler::resize(stripes, QSize(32, 32));
    for (int x = 2; x < 30; ++x)
        EXPECT_NEAR(qGray(small.pixel(x, 16)), 128, 12) << x;
}

TEST(BadgeImage, CentredSquareFromContent)
{
    // 300 x 200: the 200 x 200 square starts 50 px from the left. Red outside it, blue inside.
    QImage source(300, 200, QImage::Format_RGB32);
    source.fill(Qt::red);
    QPainter(&source).fillRect(50, 0, 200, 200, Qt::blue);
    // JPEG bytes whatever the name: the format is read from the content.
    const auto png = BadgeImagePreprocessor::cropAndOptimizeBadge(badgeEncoded(source, "JPG"));
    ASSERT_TRUE(png);
    QImage badge;
    ASSERT_TRUE(badge.loadFromData(*png, "PNG"));
    EXPECT_EQ(badge.size(), QSize(128, 128));
    for (const QPoint &p : {QPoint(0, 0), QPoint(127, 64), QPoint(64, 127)}) {
        EXPECT_LT(badge.pixelColor(p).red(), 40) << p.x() << "," << p.y();
        EXPECT_GT(badge.pixelColor(p).blue(), 200);
    }
    EXPECT_FALSE(BadgeImagePreprocessor::cropAndOptimizeBadge("this is text, not a picture"));
    EXPECT_FALSE(BadgeImagePreprocessor::isDecodableImage("this is text, not a picture"));
    EXPECT_TRUE(BadgeImagePreprocessor::isDecodableImage(badgeEncoded(source, "PNG")));
}

TEST(BadgeImage, SvgGate)
{
    const QList<std::pair<QByteArray, bool>> cases = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)", true},
        {R"(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY a "aaaa"><!ENTITY b "&a;&a;">]><svg>&b;</svg>)", false},
        {"<html><body/></html>", false},
        {"<svg><rect></svg>", false},
        {"", false},
        {QByteArray("<svg>") + QByteArray(2 * 1024 * 1024, ' ') + "</svg>", false},
    };
    for (const auto &[bytes, ok] : cases)
        EXPECT_EQ(BadgeImagePreprocessor::isAcceptableSvg(bytes), ok) << bytes.left(60).toStdString();
}
