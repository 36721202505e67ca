#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// Stands in for the group details sheet until it lands: the group it shows and the invite code it starts
// with; never with manage rights.
// Each call is recorded as one line, in memory only (codes must not reach a log).
class KORVEL_APP_EXPORT GroupDetailsSheetStandIn {
public:
    static void show(QObject *context, qint64 groupId, const QString &initialInviteCode);
    static QStringList &calls();
};
