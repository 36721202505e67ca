#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Stands in for the academy preview sheet until it is built: records every academy it was asked
// to show and shows nothing.
class KORVEL_APP_EXPORT AcademyPreviewSheetStandIn : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList shownAcademyIds READ shownAcademyIds NOTIFY shown)

public:
    explicit AcademyPreviewSheetStandIn(QObject *parent = nullptr) : QObject(parent) {}

    static QStringList &recorded();
    QStringList shownAcademyIds() const { return recorded(); }

    Q_INVOKABLE void showById(QObject *context, const QString &academyId);

signals:
    void shown(const QString &academyId);
};
