// The handlers the rail, the dock and the status picker call back into.
#include "views/home/main_window_controller.h"

#include "services/auto_presence_service.h"
#include "views/academy/navigation_screens_stand_in.h"

void MainWindowController::markAcademyAsRead(const QVariant &academy)
{
    const std::optional<Academy> chosen = academyFrom(academy);
    if (!chosen || !m_channelProvider || !m_messageProvider)
        return;
    const QList<qint64> ids = m_channelProvider->getChannelIdsForAcademy(chosen->id);
    if (ids.isEmpty())
        return;
    // Local only: the server hears of reads when each channel is opened.
    m_messageProvider->markChannelsRead(ids);
    for (const qint64 id : ids)
        m_forumProvider->markChannelRead(id);
}

void MainWindowController::openUserSettings(const QString &initialSection, bool directToSectionOnMobile)
{
    if (!m_auth || !m_auth->currentUser())
        return;
    NavigationScreensStandIn::showUserSettings(initialSection, directToSectionOnMobile);
}

void MainWindowController::onStatusChange(const QString &status)
{
    AutoPresenceService &presence = m_deps.presence ? *m_deps.presence : AutoPresenceService::instance();
    presence.setManualStatus(status);
}
