#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Stands in for the dialog that accepts a personal invite until it lands.
// Each call is recorded as one line, in memory only (codes must not reach a log).
class KORVEL_APP_EXPORT UserInviteAcceptDialogStandIn {
public:
    static void show(QObject *context, const QString &code, std::function<void(qint64 userId)> onOpenConversation);
    static std::function<void(qint64 userId)> &lastOpenConversation();
    static QStringList &calls();
};
