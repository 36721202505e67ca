#pragma once

#include "korvel_app_export.h"

#include <QString>

// The page the browser shows when the sign-in redirect reaches the client, in the current
// language. Every text is HTML-escaped.
class KORVEL_APP_EXPORT SignInPage {
public:
    // "Signed in with" the first word of the label ("Demra Account Link" names Demra); the
    // script closes the tab 1.5 s after the page loads.
    static QString successHtml(const QString &providerLabel);
    // For a redirect that carries an error or no code: says the sign-in did not happen
    // ("canceled" for access_denied). The tab stays open so the user can read it.
    static QString failureHtml(const QString &error);
};
