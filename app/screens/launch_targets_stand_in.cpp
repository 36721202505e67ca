#include "screens/launch_targets_stand_in.h"

LaunchTargetsStandIn &LaunchTargetsStandIn::instance()
{
    static LaunchTargetsStandIn standIn;
    return standIn;
}

QCoro::Task<std::optional<QString>> LaunchTargetsStandIn::getInitialNotificationPayload()
{
    ++m_questions;
    co_return std::nullopt;
}

bool LaunchTargetsStandIn::hasPendingLaunchPayload()
{
    ++m_questions;
    return false;
}
