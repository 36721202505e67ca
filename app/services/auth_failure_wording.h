#pragma once

#include "korvel_app_export.h"

#include <QString>

// The text shown for a raw (English) sign-in failure message, in the current language; the
// first matching rule wins: cancelled, browser, time-out, network, already linked, anything else.
class KORVEL_APP_EXPORT AuthFailureWording {
public:
    static QString authenticationFailure(const QString &rawMessage);
};
