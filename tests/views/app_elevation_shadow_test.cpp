#include "views/common/app_elevation_shadow.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
QVariantList oneShadow(const QColor &color, QPointF offset, double blur)
{
    return {QVariant::fromValue(AppShadow{color, offset, blur, 0})};
}

int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}
} // namespace

// The nine-slice shadow: darkest along the box, fading to nothing at its margin, even on both
// sides, shifted by its offset, and the same for any box size.
TEST(AppElevationShadow, FadesOutwardsEvenlyAndFollowsItsOffset)
{
    AppElevationShadow shadow;
    shadow.setShadows(oneShadow(QColor(0, 0, 0, 120), QPointF(0, 10), 28));
    shadow.setRadius(16);
    const int m = int(shadow.margin());
    ASSERT_GT(m, 28);
    const QSize box(300, 200);
    shadow.setSize(QSizeF(box.width() + 2 * m, box.height() + 2 * m));
    QImage image(shadow.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    shadow.paint(&painter);
    painter.end();

    const int midX = image.width() / 2;
    const int midY = image.height() / 2;
    // Under the box's bottom edge (offset downwards) it is darker than at its top edge.
    EXPECT_GT(alphaAt(image, midX, m + box.height() + 2), alphaAt(image, midX, m - 2));
    // Nothing at the very edge of the margin; something right at the box.
    EXPECT_LE(alphaAt(image, 0, midY), 2);
    EXPECT_GT(alphaAt(image, m - 1, midY), 20);
    // Left and right mirror each other.
    for (int d : {1, 8, 20}) {
        SCOPED_TRACE(d);
        EXPECT_NEAR(alphaAt(image, m - d, midY), alphaAt(image, image.width() - m + d - 1, midY), 2);
    }
    // Never darker than the shadow's own colour.
    EXPECT_LE(alphaAt(image, midX, midY), 121);

    // A box too small for its corners still draws without gaps or faults.
    shadow.setSize(QSizeF(2 * m + 10, 2 * m + 6));
    QImage small(shadow.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    QPainter smallPainter(&small);
    shadow.paint(&smallPainter);
    smallPainter.end();
    EXPECT_GT(alphaAt(small, small.width() / 2, small.height() / 2), 0);
}
