#include "services/tray_menu.h"

#include "l10n/app_localizations.h"

namespace {

const QString kProductName = QStringLiteral("Korvel");
const QString kTrayRaisedHand = QStringLiteral("✋ ");

QString dmTarget(const TrayVoiceState &state, const AppLocalizations &l10n)
{
    return state.dmTargetName.isEmpty() ? l10n.directCall() : state.dmTargetName;
}

TrayMenuRow trayItem(const QString &id, const QString &label, bool enabled = true, bool checkable = false, bool checked = false)
{
    return TrayMenuRow{TrayMenuRow::Kind::item, id, label, enabled, checkable, checked};
}

} // namespace

QString TrayMenu::tooltip(const TrayVoiceState &state, const AppLocalizations &l10n)
{
    if (!state.isInCall)
        return kProductName;
    QString target;
    if (state.isInDmCall)
        target = dmTarget(state, l10n);
    else
        target = state.channelName.isEmpty() ? l10n.voiceCall() : QLatin1Char('#') + state.channelName;
    QString status;
    if (state.isDeafened)
        status = l10n.deafened();
    else if (state.canSpeak)
        status = state.isMuted ? l10n.muted() : l10n.unmuted();
    else if (!state.isStage)
        status = l10n.connectedMicDisabled();
    else if (state.hasRaisedHand)
        status = kTrayRaisedHand + l10n.raiseHand();
    else
        status = l10n.connectedAudience();
    return kProductName + QStringLiteral(" - ") + target + QStringLiteral(" (") + status + QLatin1Char(')');
}

QString TrayMenu::header(const TrayVoiceState &state, const AppLocalizations &l10n)
{
    if (!state.isInCall)
        return kProductName;
    if (state.isInDmCall)
        return l10n.inCall() + QStringLiteral(": ") + dmTarget(state, l10n);
    if (state.channelName.isEmpty())
        return kProductName;
    QString text = (state.isStage ? l10n.channelTypeStage() + QStringLiteral(": ") : QStringLiteral("#")) + state.channelName;
    if (!state.academyName.isEmpty())
        text += QStringLiteral(" (") + state.academyName + QLatin1Char(')');
    return text;
}

QList<TrayMenuRow> TrayMenu::rows(const TrayVoiceState &s, const Update &update, const AppLocalizations &l10n)
{
    QList<TrayMenuRow> rows;
    rows.append(trayItem(QString(), header(s, l10n), false));
    rows.append(TrayMenuRow::separator());
    rows.append(trayItem(QStringLiteral("show"), l10n.showKorvel()));
    if (update.available)
        rows.append(trayItem(QStringLiteral("update"),
                             QStringLiteral("✨ ") + l10n.newUpdateAvailable() + QStringLiteral(" (v") + update.targetVersion + QLatin1Char(')')));
    if (s.isInCall) {
        rows.append(TrayMenuRow::separator());
        if (s.canSpeak)
            rows.append(trayItem(QStringLiteral("mute"), s.isMuted ? l10n.unmute() : l10n.mute(), true, true, s.isMuted));
        if (s.canSpeak && s.isStage)
            rows.append(trayItem(QStringLiteral("stepDown"), l10n.stepDownToAudience()));
        if (!s.canSpeak && s.isStage)
            rows.append(trayItem(QStringLiteral("hand"),
                                 kTrayRaisedHand + (s.hasRaisedHand ? l10n.lowerHandCancelRequest() : l10n.raiseHandToSpeak()), true,
                                 true, s.hasRaisedHand));
        if (!s.canSpeak && !s.isStage)
            rows.append(trayItem(QString(), l10n.microphoneDisabled(), false));
        rows.append(trayItem(QStringLiteral("deafen"), s.isDeafened ? l10n.undeafen() : l10n.deafen(), true, true, s.isDeafened));
        if (s.isScreenSharing)
            rows.append(trayItem(QStringLiteral("stopShare"), l10n.stopScreenShare()));
        rows.append(trayItem(QStringLiteral("leave"), s.isInDmCall ? l10n.endCall() : l10n.disconnectVoice()));
    }
    rows.append(TrayMenuRow::separator());
    rows.append(trayItem(QStringLiteral("quit"), l10n.quitKorvel()));
    return rows;
}
