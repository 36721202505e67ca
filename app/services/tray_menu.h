#pragma once

#include "korvel_app_export.h"
#include "utils/desktop_tray_icon.h"

#include <QList>
#include <QString>

class AppLocalizations;

// The call state the call engine pushes to the tray; every push states all of it.
struct KORVEL_APP_EXPORT TrayVoiceState {
    bool isInCall = false;
    QString channelName;
    QString academyName;
    bool isMuted = false;
    bool isDeafened = false;
    bool isInDmCall = false;
    QString dmTargetName;
    bool canSpeak = true;
    bool isStage = false;
    bool hasRaisedHand = false;
    bool isScreenSharing = false;
};

// What the tray shows for a call state: the tooltip, and the context menu's rows in order.
// Row ids: "show", "update", "mute", "stepDown", "hand", "deafen", "stopShare", "leave", "quit".
class KORVEL_APP_EXPORT TrayMenu {
public:
    struct Update {
        bool available = false;
        QString targetVersion;
    };

    static QString tooltip(const TrayVoiceState &state, const AppLocalizations &l10n);
    static QString header(const TrayVoiceState &state, const AppLocalizations &l10n);
    static QList<TrayMenuRow> rows(const TrayVoiceState &state, const Update &update, const AppLocalizations &l10n);
};
