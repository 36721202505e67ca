#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The automatic presence service as the dock and the status picker read it: the manual status
// (the picker's selected tile) and the effective display status (the avatar's dot).
class KORVEL_APP_EXPORT AutoPresenceState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString manualStatus READ manualStatus NOTIFY changed)
    Q_PROPERTY(QString effectiveDisplayStatus READ effectiveDisplayStatus NOTIFY changed)

public:
    explicit AutoPresenceState(QObject *parent = nullptr);

    QString manualStatus() const;
    QString effectiveDisplayStatus() const;

signals:
    void changed();
};
