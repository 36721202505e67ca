#include "views/common/image_cropper_stage.h"

#include <QPainter>
#include <QPainterPath>

ImageCropperStage::ImageCropperStage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ImageCropperStage::setController(ImageCropperController *controller)
{
    if (controller == m_controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller) {
        connect(m_controller, &ImageCropperController::changed, this, [this] { update(); });
        connect(m_controller, &ImageCropperController::frameChanged, this, [this] { update(); });
    }
    update();
    emit controllerChanged();
}

void ImageCropperStage::paint(QPainter *painter)
{
    if (!m_controller)
        return;
    const QSizeF stage(width(), height());
    const QSizeF crop = m_controller->cropSize();
    painter->setClipRect(QRectF(QPointF(0, 0), stage));
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    const QImage frame = m_controller->displayImage();
    if (!frame.isNull()) {
        painter->save();
        // The stage shows the crop frame at its own size: one stage pixel per crop pixel.
        QTransform t = ImageCropperMath::pictureTransform(stage, crop, QSizeF(frame.size()), m_controller->offset(),
                                                          m_controller->zoom(), m_controller->quarterTurns(), 1.0);
        painter->setTransform(t, true);
        painter->drawImage(QPointF(0, 0), frame);
        painter->restore();
    }
    const QRectF frameRect((stage.width() - crop.width()) / 2, (stage.height() - crop.height()) / 2, crop.width(), crop.height());
    QPainterPath shape;
    switch (m_controller->shape()) {
    case CropShapes::Circle:
        shape.addEllipse(frameRect);
        break;
    case CropShapes::RoundedRect:
        shape.addRoundedRect(frameRect, 20, 20);
        break;
    case CropShapes::Banner:
        shape.addRoundedRect(frameRect, 12, 12);
        break;
    }
    QPainterPath outside;
    outside.addRect(QRectF(QPointF(0, 0), stage));
    painter->fillPath(outside.subtracted(shape), m_overlayColor);
    painter->save();
    painter->setClipPath(shape);
    painter->setPen(QPen(m_gridColor, 1));
    for (int i = 1; i <= 2; ++i) {
        const double x = frameRect.left() + frameRect.width() * i / 3.0;
        const double y = frameRect.top() + frameRect.height() * i / 3.0;
        painter->drawLine(QPointF(x, frameRect.top()), QPointF(x, frameRect.bottom()));
        painter->drawLine(QPointF(frameRect.left(), y), QPointF(frameRect.right(), y));
    }
    painter->restore();
    if (m_cornerRadius > 0) {
        // Keep only what lies inside the rounded stage: a blended edge in every backend.
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(QPointF(0, 0), stage), m_cornerRadius, m_cornerRadius);
        QPainterPath corners;
        corners.addRect(QRectF(QPointF(0, 0), stage));
        painter->setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter->fillPath(corners.subtracted(rounded), Qt::black);
    }
}
