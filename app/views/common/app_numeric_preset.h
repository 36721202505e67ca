#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

// A quick choice of the numeric limit field, its value in base units (0: no limit).
struct AppNumericPreset {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(qint64 value MEMBER value)
public:
    QString label;
    qint64 value = 0;

    bool operator==(const AppNumericPreset &o) const { return label == o.label && value == o.value; }
};
