#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The crop frame's shape; it fixes the output size and the conversion's shape parameter.
class CropShapes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("enum holder")

public:
    enum CropShape { Circle, RoundedRect, Banner };
    Q_ENUM(CropShape)

    static QSize stillSize(CropShape shape) { return shape == Banner ? QSize(960, 320) : QSize(512, 512); }
    static QSize gifSize(CropShape shape) { return shape == Banner ? QSize(540, 180) : QSize(240, 240); }
    // The video conversion's "shape" query value.
    static QString conversionShape(CropShape shape) { return shape == Banner ? QStringLiteral("banner") : QStringLiteral("square"); }
};

using CropShape = CropShapes::CropShape;
