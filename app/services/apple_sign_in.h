#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

// What one Apple ID credential request brought back: the credential (each part may be
// missing), an authorization error with its code and message, or another error.
struct KORVEL_APP_EXPORT AppleSignInResult {
    enum class Outcome { credential, authorizationError, otherError };
    // The authorization error codes the client tells apart; only `canceled` changes the wording.
    enum class ErrorCode { canceled, failed, invalidResponse, notHandled, notInteractive, unknown };

    Outcome outcome = Outcome::otherError;
    std::optional<QString> identityToken;
    std::optional<QString> authorizationCode;
    ErrorCode errorCode = ErrorCode::unknown;
    QString message; // an error's description (never a credential)

    static AppleSignInResult credential(std::optional<QString> identityToken, std::optional<QString> authorizationCode);
    static AppleSignInResult authorizationError(ErrorCode code, const QString &message);
    static AppleSignInResult otherError(const QString &message);
};

// The platform's Apple sign-in, used to link an Apple account to the signed-in user. One
// request for an Apple ID credential; it never throws. Platforms without it get the stand-in.
class KORVEL_APP_EXPORT AppleSignIn {
public:
    enum class Scope { email, fullName };

    virtual ~AppleSignIn() = default;
    virtual QCoro::Task<AppleSignInResult> requestCredential(QList<Scope> scopes) = 0;

    // The platform's implementation (the stand-in here), unless a test installed another.
    static AppleSignIn &current();
    // nullptr restores the platform's implementation.
    static void setOverride(AppleSignIn *signIn);
};

// Where the platform offers no Apple sign-in: every request fails as not available.
class KORVEL_APP_EXPORT UnavailableAppleSignIn final : public AppleSignIn {
public:
    static inline const QString unavailableMessage = QStringLiteral("not available on this platform");

    QCoro::Task<AppleSignInResult> requestCredential(QList<Scope> scopes) override;
};
