#include "views/layout/tinted_mark.h"

#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>
#include <cmath>

TintedMark::TintedMark(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void TintedMark::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
    update();
}

void TintedMark::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void TintedMark::paint(QPainter *painter)
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize size(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    if (size.isEmpty())
        return;
    // Only resources of the application: a mark never comes from outside.
    const QString path = m_source.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + m_source.path() : QString();
    QImageReader reader(path);
    reader.setScaledSize(size);
    QImage image = path.isEmpty() ? QImage() : reader.read();
    const bool ready = !image.isNull();
    if (ready) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (m_color.alpha() > 0) {
            QPainter tint(&image);
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(image.rect(), m_color);
        }
        painter->drawImage(QRectF(0, 0, width(), height()), image);
    }
    if (ready != m_ready) {
        m_ready = ready;
        emit readyChanged();
    }
}
