#include "views/common/card_shadow.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// One pass of a box blur of the given radius over rows (or columns) of an 8-bit mask.
void boxBlur(std::vector<float> &data, int w, int h, int r, bool horizontal)
{
    if (r <= 0)
        return;
    const int lines = horizontal ? h : w;
    const int len = horizontal ? w : h;
    std::vector<float> line(len);
    const float scale = 1.0f / float(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float & { return horizontal ? data[l * w + i] : data[i * w + l]; };
        for (int i = 0; i < len; ++i)
            line[i] = at(i);
        float sum = 0;
        for (int i = -r; i <= r; ++i)
            sum += (i >= 0 && i < len) ? line[i] : 0;
        for (int i = 0; i < len; ++i) {
            at(i) = sum * scale;
            const int add = i + r + 1;
            const int drop = i - r;
            sum += (add < len ? line[add] : 0) - (drop >= 0 ? line[drop] : 0);
        }
    }
}
} // namespace

CardShadow::CardShadow(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setZ(-1);
}

void CardShadow::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickPaintedItem::itemChange(change, data);
    if (change != ItemParentHasChanged)
        return;
    disconnect(m_parentWidth);
    disconnect(m_parentHeight);
    if (data.item) {
        m_parentWidth = connect(data.item, &QQuickItem::widthChanged, this, &CardShadow::fitParent);
        m_parentHeight = connect(data.item, &QQuickItem::heightChanged, this, &CardShadow::fitParent);
    }
    fitParent();
}

void CardShadow::fitParent()
{
    const QQuickItem *p = parentItem();
    const double e = extent();
    setPosition(QPointF(-e, -e));
    setSize(p ? QSizeF(p->width() + 2 * e, p->height() + 2 * e) : QSizeF());
}

QVariantList CardShadow::shadows() const
{
    QVariantList list;
    for (const AppShadow &s : m_shadows)
        list << QVariant::fromValue(s);
    return list;
}

void CardShadow::setShadows(const QVariantList &shadows)
{
    QList<AppShadow> next;
    for (const QVariant &v : shadows)
        if (v.canConvert<AppShadow>())
            next << v.value<AppShadow>();
    if (next == m_shadows)
        return;
    m_shadows = next;
    fitParent();
    emit shadowsChanged();
    update();
}

void CardShadow::setRadius(double radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

double CardShadow::extent() const
{
    double e = 0;
    for (const AppShadow &s : m_shadows)
        e = std::max(e, 2 * s.blur + s.spread + std::max(std::abs(s.offset.x()), std::abs(s.offset.y())));
    return std::ceil(e);
}

QImage CardShadow::render(const QSize &size, const QRectF &cardRect, double radius, const AppShadow &shadow)
{
    const int w = size.width();
    const int h = size.height();
    if (w <= 0 || h <= 0)
        return {};
    QImage mask(size, QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const QRectF r = cardRect.translated(shadow.offset).adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread);
        p.drawRoundedRect(r, radius, radius);
    }
    std::vector<float> data(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const uchar *row = mask.constScanLine(y);
        for (int x = 0; x < w; ++x)
            data[size_t(y) * w + x] = row[x] / 255.0f;
    }
    // The usual conversion of a blur radius to a Gaussian sigma; three box passes come close.
    const double sigma = shadow.blur > 0 ? shadow.blur * 0.57735 + 0.5 : 0;
    const int box = int(std::round(std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0) - 1.0) / 2.0);
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(data, w, h, box, true);
        boxBlur(data, w, h, box, false);
    }
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    const QColor c = shadow.color;
    for (int y = 0; y < h; ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double a = std::clamp(double(data[size_t(y) * w + x]), 0.0, 1.0) * c.alphaF();
            row[x] = qPremultiply(qRgba(c.red(), c.green(), c.blue(), int(std::round(a * 255))));
        }
    }
    return out;
}

void CardShadow::paint(QPainter *painter)
{
    if (m_shadows.isEmpty())
        return;
    const double e = extent();
    const QSize size(int(std::ceil(width())), int(std::ceil(height())));
    const QRectF card(e, e, width() - 2 * e, height() - 2 * e);
    for (const AppShadow &s : m_shadows)
        painter->drawImage(QPointF(0, 0), render(size, card, m_radius, s));
}
