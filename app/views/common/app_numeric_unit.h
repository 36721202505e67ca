#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

// A unit the numeric limit field can show its value in: "min" over seconds has multiplier 60.
struct AppNumericUnit {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString shortLabel MEMBER shortLabel)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(qint64 multiplier MEMBER multiplier)
public:
    QString shortLabel;
    QString label;
    qint64 multiplier = 1; // base units per one of this unit, above zero

    bool operator==(const AppNumericUnit &o) const
    {
        return shortLabel == o.shortLabel && label == o.label && multiplier == o.multiplier;
    }
};
