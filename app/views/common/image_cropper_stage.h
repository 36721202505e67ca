#pragma once

#include "views/common/image_cropper_controller.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The cropper's stage: the current frame under the crop frame, the shade outside the frame and
// the thirds grid inside it, all within the stage's rounded corners. Repaints only when the
// controller's picture or framing changed.
class ImageCropperStage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ImageCropperController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(QColor overlayColor MEMBER m_overlayColor NOTIFY controllerChanged)
    Q_PROPERTY(QColor gridColor MEMBER m_gridColor NOTIFY controllerChanged)
    Q_PROPERTY(double cornerRadius MEMBER m_cornerRadius NOTIFY controllerChanged)

public:
    explicit ImageCropperStage(QQuickItem *parent = nullptr);

    ImageCropperController *controller() const { return m_controller; }
    void setController(ImageCropperController *controller);
    void paint(QPainter *painter) override;

signals:
    void controllerChanged();

private:
    QPointer<ImageCropperController> m_controller;
    QColor m_overlayColor = QColor(0, 0, 0, 173);
    QColor m_gridColor = QColor(246, 248, 251, 51);
    double m_cornerRadius = 0;
};
