#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// Stands in for the homework routine that opens an assignment of an academy the user has not joined, until
// it lands.
// Each call is recorded as one line, in memory only (codes must not reach a log).
class KORVEL_APP_EXPORT OpenAssignmentByIdStandIn {
public:
    static void openAssignmentById(QObject *context, qint64 academyId, qint64 assignmentId, std::optional<qint64> replyId, std::optional<qint64> fallbackGroupId);
    static QStringList &calls();
};
