#pragma once

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The interface font at any logical pixel size, fractional ones included (QML's pixelSize is
// whole pixels only), for the kit's controls.
class KitFont : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit KitFont(QObject *parent = nullptr) : QObject(parent) {}

    // Weight as in CSS: 400 regular, 600 semi-bold, 700 bold.
    Q_INVOKABLE static QFont of(double pixelSize, int weight = 400);
};
