#include "views/common/rounded_picture.h"

#include <QBrush>
#include <QPainter>
#include <QTransform>
#include <algorithm>

QRectF RoundedPicture::coverRect(const QSizeF &image, const QRectF &box)
{
    if (image.isEmpty() || box.isEmpty())
        return box;
    const QSizeF scaled = image.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    return QRectF(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2, scaled.width(), scaled.height());
}

void RoundedPicture::paint(QPainter &painter, const QImage &image, const QRectF &box, double radius)
{
    if (image.isNull() || box.isEmpty())
        return;
    const QRectF target = coverRect(QSizeF(image.size()), box);
    QBrush brush(image);
    brush.setTransform(QTransform::fromTranslate(target.x(), target.y())
                           .scale(target.width() / image.width(), target.height() / image.height()));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    const double half = std::min(box.width(), box.height()) / 2;
    if (radius == kCircle || radius >= half)
        painter.drawEllipse(box);
    else if (radius > 0)
        painter.drawRoundedRect(box, radius, radius);
    else
        painter.drawRect(box);
    painter.restore();
}
