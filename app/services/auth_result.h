#pragma once

#include "korvel_app_export.h"

#include <QString>
#include <optional>

// The outcome of a sign-in. A failure carries the text to show, already localized from the
// raw English message (which only the debug log sees).
struct KORVEL_APP_EXPORT AuthResult {
    bool success = false;
    std::optional<QString> accessToken;
    std::optional<QString> error;

    static AuthResult succeeded(const QString &accessToken);
    static AuthResult failed(const QString &rawMessage);
};

// The outcome of obtaining a provider's credentials for linking an account to the signed-in
// user; the fields a provider does not give stay none.
struct KORVEL_APP_EXPORT AuthCredentials {
    bool success = false;
    std::optional<QString> identityToken;
    std::optional<QString> accessToken;
    std::optional<QString> code;
    std::optional<QString> redirectUri;
    std::optional<QString> clientId;
    std::optional<QString> error;

    static AuthCredentials failed(const QString &rawMessage);
};
