#pragma once

#include <QPainter>
#include <QQuickPaintedItem>
#include <functional>

// The painted part of a person's row: only the box its avatar, name and badges cover, so a wide
// row fills and blends no more pixels than it shows. The row paints into it in its own
// coordinates.
class PersonRowFace : public QQuickPaintedItem {
public:
    using Paint = std::function<void(QPainter *)>;

    PersonRowFace(QQuickItem *row, Paint paint) : QQuickPaintedItem(row), m_paint(std::move(paint)) {}

    void paint(QPainter *painter) override
    {
        painter->translate(-x(), -y());
        m_paint(painter);
    }

private:
    Paint m_paint;
};
