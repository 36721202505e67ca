#include "views/connectivity/connection_indicator_state.h"

#include "config/app_colors.h"
#include "l10n/app_localizations.h"

#include <algorithm>

ConnectionIndicatorState connectionIndicatorState(ConnectivityStatus reachability, bool signedIn, bool socketConnected)
{
    if (reachability == ConnectivityStatus::offline)
        return ConnectionIndicatorState::offline;
    if (reachability == ConnectivityStatus::serverDown)
        return ConnectionIndicatorState::serverDown;
    if (signedIn && !socketConnected)
        return ConnectionIndicatorState::connecting;
    return ConnectionIndicatorState::connected;
}

ConnectionIndicatorLook connectionIndicatorLook(ConnectionIndicatorState state, const AppColors &palette)
{
    const auto &t = AppLocalizations::current();
    switch (state) {
    case ConnectionIndicatorState::offline:
        return {t.connectionOfflineChip(), t.connectionOfflineDetails(), palette.errorText(), palette.error, 0xE4F2};
    case ConnectionIndicatorState::serverDown:
        return {t.connectionUnavailableChip(), t.connectionUnavailableDetails(), palette.warningText(), palette.warning, 0xE2A0};
    case ConnectionIndicatorState::connecting:
        return {t.connectionUnavailableChip(), t.connectionReconnectingDetails(), palette.infoText(), palette.info, 0xE094};
    case ConnectionIndicatorState::connected:
        break;
    }
    return {t.connectionOnlineChip(), t.connectionOnlineDetails(), palette.onlineText(), palette.online, 0xE184};
}

ConnectionDetailsPlacement connectionDetailsPlacement(const ConnectionDetailsPlacementInput &in)
{
    ConnectionDetailsPlacement out;
    const double w = in.screen.width();
    const double h = in.screen.height();
    out.compact = w < 650;
    out.width = out.compact ? std::max(0.0, w - in.safeLeft - in.safeRight - 32) : 360;
    out.maxHeight = std::max(0.0, h - in.safeTop - in.safeBottom - in.keyboardInset - 32);
    if (out.compact) {
        out.x = std::max(in.safeLeft + 16, (w - out.width) / 2);
        out.y = in.safeTop + (in.isShortScreen ? 8 : 48);
        return out;
    }
    const double left = in.anchor.left() + (in.anchor.width() - out.width) / 2;
    out.x = std::clamp(left, 16.0, std::max(16.0, w - out.width - 16));
    out.y = std::clamp(in.anchor.bottom(), 16.0, std::max(16.0, h - 260));
    return out;
}
