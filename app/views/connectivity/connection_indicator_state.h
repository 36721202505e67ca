#pragma once

#include "korvel_app_export.h"
#include "services/connectivity_status.h"

#include <QColor>
#include <QRectF>
#include <QString>

class AppColors;

// What the connectivity chip and the details show, in this order of precedence.
enum class ConnectionIndicatorState { offline, serverDown, connecting, connected };

// Reachability first; then a signed-in session whose socket is down is connecting; anything
// else (nobody signed in, reachability still checking) counts as connected.
KORVEL_APP_EXPORT ConnectionIndicatorState connectionIndicatorState(ConnectivityStatus reachability, bool signedIn,
                                                                    bool socketConnected);

struct KORVEL_APP_EXPORT ConnectionIndicatorLook {
    QString label;
    QString details;
    QColor textColor;
    QColor baseColor; // the palette colour the text colour derives from
    int iconCodePoint = 0;
};
KORVEL_APP_EXPORT ConnectionIndicatorLook connectionIndicatorLook(ConnectionIndicatorState state, const AppColors &palette);

// Where the details panel sits on a wide screen, or in a compact window; sizes in logical px.
struct KORVEL_APP_EXPORT ConnectionDetailsPlacementInput {
    QSizeF screen;
    QRectF anchor;
    double safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
    double keyboardInset = 0;
    bool isShortScreen = false;
};
struct KORVEL_APP_EXPORT ConnectionDetailsPlacement {
    bool compact = false;
    double x = 0;
    double y = 0;
    double width = 0;
    double maxHeight = 0;
};
KORVEL_APP_EXPORT ConnectionDetailsPlacement connectionDetailsPlacement(const ConnectionDetailsPlacementInput &input);
