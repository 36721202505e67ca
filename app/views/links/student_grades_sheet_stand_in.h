#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// Stands in for the student's own grade report until it lands.
// Each call is recorded as one line, in memory only (codes must not reach a log).
class KORVEL_APP_EXPORT StudentGradesSheetStandIn {
public:
    static void show(QObject *context, qint64 academyId, qint64 userId, std::optional<qint64> groupId);
    static QStringList &calls();
};
