#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// Stands in for the gift redemption dialog until it lands.
// Each call is recorded as one line, in memory only (codes must not reach a log).
class KORVEL_APP_EXPORT GiftRedeemDialogStandIn {
public:
    static void show(QObject *context, const QString &code);
    static QStringList &calls();
};
