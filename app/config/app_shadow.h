#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

// One box shadow: colour, offset in logical pixels, blur radius and spread.
struct AppShadow {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QPointF offset MEMBER offset)
    Q_PROPERTY(double blur MEMBER blur)
    Q_PROPERTY(double spread MEMBER spread)
public:
    QColor color;
    QPointF offset;
    double blur = 0;
    double spread = 0;

    bool operator==(const AppShadow &o) const
    {
        return color == o.color && offset == o.offset && blur == o.blur && spread == o.spread;
    }
};
