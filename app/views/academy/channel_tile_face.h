#pragma once

#include <QPainter>
#include <QQuickPaintedItem>
#include <functional>

// One painted part of a channel row (its background, its icon and names, or its trailing marks),
// covering only its own box so a wide row fills no more pixels than it shows. The row paints
// into it in the coordinates of the item the faces sit in.
class ChannelTileFace : public QQuickPaintedItem {
public:
    using Paint = std::function<void(QPainter *, const QRectF &)>;

    ChannelTileFace(QQuickItem *parent, Paint paint) : QQuickPaintedItem(parent), m_paint(std::move(paint)) {}

    void paint(QPainter *painter) override
    {
        painter->translate(-x(), -y());
        m_paint(painter, QRectF(position(), size()));
    }

private:
    Paint m_paint;
};
