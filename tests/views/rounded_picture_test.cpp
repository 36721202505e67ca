// Pictures painted into round and rounded shapes, as the avatars, badges and the cropper's stage
// draw them in every scene graph backend.
#include "views/common/rounded_picture.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {
struct RoundedPictureCase {
    const char *name;
    double radius;
    bool cornerPainted;  // the box's very corner
    bool nearCornerPainted; // 3 px in from the corner, diagonally
};

QImage roundedPictureCanvas(const QImage &picture, const QRectF &box, double radius)
{
    QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    RoundedPicture::paint(painter, picture, box, radius);
    return canvas;
}
} // namespace

TEST(RoundedPicture, ShapesClipTheCorners)
{
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    const RoundedPictureCase cases[] = {
        {"circle", RoundedPicture::kCircle, false, false},
        {"radius past half is a circle", 25, false, false},
        {"radius 4", 4, false, true},
        {"square", 0, true, true},
    };
    for (const RoundedPictureCase &c : cases) {
        const QImage canvas = roundedPictureCanvas(red, QRectF(0, 0, 40, 40), c.radius);
        EXPECT_EQ(canvas.pixelColor(20, 20), QColor(Qt::red)) << c.name;
        EXPECT_EQ(canvas.pixelColor(0, 0).alpha() > 0, c.cornerPainted) << c.name;
        EXPECT_EQ(canvas.pixelColor(3, 3).alpha() > 128, c.nearCornerPainted) << c.name;
        // The edge is blended, not cut: some pixel along the circle's diagonal is partly covered.
        if (c.radius < 0) {
            bool partial = false;
            for (int i = 4; i < 8; ++i)
                partial = partial || (canvas.pixelColor(i, i).alpha() > 0 && canvas.pixelColor(i, i).alpha() < 255);
            EXPECT_TRUE(partial) << c.name;
        }
    }
}

TEST(RoundedPicture, CoversTheBoxCentred)
{
    // A wide picture, left half blue and right half green, in a square box: the middle shows,
    // the sides are cropped, and nothing is painted outside the box.
    QImage wide(40, 10, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    for (int y = 0; y < 10; ++y)
        for (int x = 20; x < 40; ++x)
            wide.setPixelColor(x, y, Qt::green);
    EXPECT_EQ(RoundedPicture::coverRect(QSizeF(40, 10), QRectF(10, 10, 20, 20)), QRectF(-20, 10, 80, 20));
    const QImage canvas = roundedPictureCanvas(wide, QRectF(10, 10, 20, 20), 0);
    EXPECT_EQ(canvas.pixelColor(12, 20), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(27, 20), QColor(Qt::green));
    EXPECT_EQ(canvas.pixelColor(5, 20).alpha(), 0);
    EXPECT_EQ(canvas.pixelColor(35, 20).alpha(), 0);
}
