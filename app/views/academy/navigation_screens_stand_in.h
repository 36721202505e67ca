#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Stands in for the screens the rail, dock and channel rows open before their own work lands:
// EmeraldWalletScreen.show, KorvelShopScreen.show, MemberProfilePopup.show,
// ChannelVoiceInviteModal.show and UserSettingsScreen.show. Each call is recorded as "<Name>.show" followed by its
// arguments ("ChannelVoiceInviteModal.show 5 42") and does nothing else.
class KORVEL_APP_EXPORT NavigationScreensStandIn : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void showEmeraldWallet();
    Q_INVOKABLE static void showKorvelShop();
    Q_INVOKABLE static void showMemberProfilePopup(const QString &userId);
    // Only for an academy the user belongs to, and only with a call engine; otherwise nothing.
    Q_INVOKABLE static bool showChannelVoiceInviteModal(QObject *controller, const QString &channelId);
    // Recorded as "UserSettingsScreen.show", then the section when one is given, then "direct".
    Q_INVOKABLE static void showUserSettings(const QString &initialSection = QString(), bool directToSectionOnMobile = false);

    Q_INVOKABLE static QStringList calls();
    Q_INVOKABLE static void clearCalls();
};
