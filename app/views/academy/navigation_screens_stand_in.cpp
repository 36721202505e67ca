#include "views/academy/navigation_screens_stand_in.h"

#include "providers/academy_provider.h"
#include "providers/channel_provider.h"
#include "utils/strict_id.h"
#include "views/home/main_window_controller.h"

#include <QDebug>
#include <algorithm>

namespace {
QStringList &navigationStandInCalls()
{
    static QStringList calls;
    return calls;
}
} // namespace

void NavigationScreensStandIn::showEmeraldWallet()
{
    navigationStandInCalls() << QStringLiteral("EmeraldWalletScreen.show");
}

void NavigationScreensStandIn::showKorvelShop()
{
    navigationStandInCalls() << QStringLiteral("KorvelShopScreen.show");
}

void NavigationScreensStandIn::showMemberProfilePopup(const QString &userId)
{
    navigationStandInCalls() << QStringLiteral("MemberProfilePopup.show ") + userId;
}

bool NavigationScreensStandIn::showChannelVoiceInviteModal(QObject *controllerObject, const QString &channelId)
{
    auto *controller = qobject_cast<MainWindowController *>(controllerObject);
    const std::optional<qint64> id = StrictId::positive(channelId);
    if (!controller || !id || !controller->channelProvider() || !controller->academyProvider() || !controller->voiceProvider())
        return false;
    const std::optional<Channel> channel = controller->channelProvider()->getChannelById(*id);
    if (!channel)
        return false;
    // The first of the user's academies with the channel's academy id; none: nothing happens.
    const QList<Academy> &mine = controller->academyProvider()->academies();
    const bool member = std::any_of(mine.cbegin(), mine.cend(), [&](const Academy &a) { return a.id == channel->academyId; });
    if (!member) {
        qDebug() << "[NavigationScreensStandIn] Voice invite skipped: the channel's academy is not the user's";
        return false;
    }
    navigationStandInCalls() << QStringLiteral("ChannelVoiceInviteModal.show %1 %2").arg(channel->academyId).arg(*id);
    return true;
}

void NavigationScreensStandIn::showUserSettings(const QString &initialSection, bool directToSectionOnMobile)
{
    QString call = QStringLiteral("UserSettingsScreen.show");
    if (!initialSection.isEmpty())
        call += u' ' + initialSection;
    if (directToSectionOnMobile)
        call += QStringLiteral(" direct");
    navigationStandInCalls() << call;
}

QStringList NavigationScreensStandIn::calls()
{
    return navigationStandInCalls();
}

void NavigationScreensStandIn::clearCalls()
{
    navigationStandInCalls().clear();
}
