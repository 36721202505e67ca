#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// Stands in for the event details sheet until it lands.
// Each call is recorded as one line, in memory only (codes must not reach a log).
class KORVEL_APP_EXPORT EventDetailsSheetStandIn {
public:
    static void show(QObject *context, qint64 eventId, bool canManage, bool scrollToFeedback, std::optional<qint64> initialSessionId, bool autoOpenFeedback);
    static QStringList &calls();
};
