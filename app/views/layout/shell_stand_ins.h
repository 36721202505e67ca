#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Stands in for the dialogs the window frame and the DM home open before their own work
// lands: RestrictionAppealDialog.show and KorvelInviteDialog.show. Each call is recorded as
// "<Name>.show" followed by its argument and does nothing else.
class KORVEL_APP_EXPORT ShellStandIns : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The academy's id, or empty for the account's own restriction.
    Q_INVOKABLE static void showRestrictionAppeal(const QString &academyId);
    Q_INVOKABLE static void showKorvelInvite();

    Q_INVOKABLE static QStringList calls();
    Q_INVOKABLE static void clearCalls();
};
