#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QString>
#include <optional>

// Stand-in for the notification service's launch payloads until the main window routes them:
// no notification launched the client. It counts the questions so the wiring can be checked.
class KORVEL_APP_EXPORT LaunchTargetsStandIn {
public:
    static LaunchTargetsStandIn &instance();

    QCoro::Task<std::optional<QString>> getInitialNotificationPayload();
    bool hasPendingLaunchPayload();

    int questions() const { return m_questions; }

private:
    int m_questions = 0;
};
