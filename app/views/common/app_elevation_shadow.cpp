#include "views/common/app_elevation_shadow.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
// A blur radius as a Gaussian's sigma, as box shadows usually read it.
double sigmaOf(double blur)
{
    return blur > 0 ? blur * 0.57735 + 0.5 : 0;
}

// One pass of a box blur of half-width r over the alpha bytes, along rows or columns.
void boxBlur(QImage &alpha, int r, bool rows)
{
    if (r <= 0)
        return;
    const int w = alpha.width();
    const int h = alpha.height();
    const int lines = rows ? h : w;
    const int length = rows ? w : h;
    std::vector<int> line(static_cast<size_t>(length));
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> uchar & {
            return rows ? alpha.scanLine(l)[i] : alpha.scanLine(i)[l];
        };
        for (int i = 0; i < length; ++i)
            line[size_t(i)] = at(i);
        int sum = 0;
        for (int i = -r; i <= r; ++i)
            sum += (i >= 0 && i < length) ? line[size_t(i)] : 0;
        const int width = 2 * r + 1;
        for (int i = 0; i < length; ++i) {
            at(i) = uchar(sum / width);
            const int out = i - r;
            const int in = i + r + 1;
            sum += (in < length ? line[size_t(in)] : 0) - (out >= 0 ? line[size_t(out)] : 0);
        }
    }
}

struct TileKey {
    int radius;
    int blur;
    QRgb color;
    bool operator==(const TileKey &) const = default;
};

size_t qHash(const TileKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.radius, k.blur, k.color);
}
} // namespace

AppElevationShadow::AppElevationShadow(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QVariantList AppElevationShadow::shadows() const
{
    QVariantList list;
    for (const AppShadow &s : m_shadows)
        list << QVariant::fromValue(s);
    return list;
}

void AppElevationShadow::setShadows(const QVariantList &shadows)
{
    QList<AppShadow> parsed;
    for (const QVariant &v : shadows) {
        if (v.metaType() == QMetaType::fromType<AppShadow>())
            parsed << v.value<AppShadow>();
    }
    if (parsed == m_shadows)
        return;
    m_shadows = parsed;
    emit shadowsChanged();
    update();
}

void AppElevationShadow::setRadius(double radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void AppElevationShadow::setTopCornersOnly(bool topOnly)
{
    if (topOnly == m_topOnly)
        return;
    m_topOnly = topOnly;
    emit radiusChanged();
    update();
}

double AppElevationShadow::margin() const
{
    double m = 0;
    for (const AppShadow &s : m_shadows)
        m = std::max(m, std::ceil(3 * sigmaOf(s.blur)) + s.spread + std::max(std::abs(s.offset.x()), std::abs(s.offset.y())));
    return m;
}

AppElevationShadow::Tile AppElevationShadow::tile(double radius, double blur, const QColor &color)
{
    static QHash<TileKey, Tile> cache;
    const TileKey key{int(std::lround(radius)), int(std::lround(blur)), color.rgba()};
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    const double sigma = sigmaOf(key.blur);
    const int pad = int(std::ceil(3 * sigma));
    const int c = key.radius + 2 * pad;
    const int size = 2 * c + 1;
    QImage alpha(size, size, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter p(&alpha);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(pad, pad, size - 2 * pad, size - 2 * pad), key.radius, key.radius);
    }
    // Three box blurs approach a Gaussian of this sigma.
    const int r = sigma > 0 ? int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)) : 0;
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, r, true);
        boxBlur(alpha, r, false);
    }
    QImage out(size, size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size; ++y) {
        const uchar *a = alpha.constScanLine(y);
        auto *o = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < size; ++x) {
            QColor pixel = color;
            pixel.setAlphaF(color.alphaF() * a[x] / 255.0);
            o[x] = qPremultiply(pixel.rgba());
        }
    }
    const Tile made{out, c, pad};
    cache.insert(key, made);
    return made;
}

void AppElevationShadow::paint(QPainter *painter)
{
    const double m = margin();
    const QRectF box(m, m, width() - 2 * m, height() - 2 * m);
    if (box.width() <= 0 || box.height() <= 0)
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    for (const AppShadow &s : m_shadows) {
        QRectF target = box.adjusted(-s.spread, -s.spread, s.spread, s.spread).translated(s.offset);
        const Tile t = tile(m_radius, s.blur, s.color);
        if (m_topOnly)
            target.setBottom(target.bottom() + t.corner); // square bottom corners fall below the box
        drawTile(painter, t, target);
    }
}

void AppElevationShadow::drawTile(QPainter *painter, const Tile &t, const QRectF &box)
{
    const QImage &image = t.image;
    const int c = t.corner;
    // The tile's rounded box sits `pad` inside its edges; so does the target's.
    const QRectF target = box.adjusted(-t.pad, -t.pad, t.pad, t.pad);
    const double cx = std::min<double>(c, target.width() / 2);
    const double cy = std::min<double>(c, target.height() / 2);
    const int n = image.width();
    const double xs[4] = {target.left(), target.left() + cx, target.right() - cx, target.right()};
    const double ys[4] = {target.top(), target.top() + cy, target.bottom() - cy, target.bottom()};
    const double us[4] = {0, cx, n - cx, double(n)};
    const double vs[4] = {0, cy, n - cy, double(n)};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF dst(QPointF(xs[col], ys[row]), QPointF(xs[col + 1], ys[row + 1]));
            QRectF src(QPointF(us[col], vs[row]), QPointF(us[col + 1], vs[row + 1]));
            // The middle slices stretch the tile's one-pixel centre line.
            if (col == 1)
                src.setLeft(c), src.setRight(c + 1);
            if (row == 1)
                src.setTop(c), src.setBottom(c + 1);
            if (dst.width() > 0 && dst.height() > 0)
                painter->drawImage(dst, image, src);
        }
    }
}
