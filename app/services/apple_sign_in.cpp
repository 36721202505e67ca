#include "services/apple_sign_in.h"

namespace {
AppleSignIn *overrideSignIn = nullptr;
} // namespace

AppleSignInResult AppleSignInResult::credential(std::optional<QString> identityToken, std::optional<QString> authorizationCode)
{
    AppleSignInResult result;
    result.outcome = Outcome::credential;
    result.identityToken = std::move(identityToken);
    result.authorizationCode = std::move(authorizationCode);
    return result;
}

AppleSignInResult AppleSignInResult::authorizationError(ErrorCode code, const QString &message)
{
    AppleSignInResult result;
    result.outcome = Outcome::authorizationError;
    result.errorCode = code;
    result.message = message;
    return result;
}

AppleSignInResult AppleSignInResult::otherError(const QString &message)
{
    AppleSignInResult result;
    result.outcome = Outcome::otherError;
    result.message = message;
    return result;
}

AppleSignIn &AppleSignIn::current()
{
    static UnavailableAppleSignIn platform;
    return overrideSignIn ? *overrideSignIn : platform;
}

void AppleSignIn::setOverride(AppleSignIn *signIn)
{
    overrideSignIn = signIn;
}

QCoro::Task<AppleSignInResult> UnavailableAppleSignIn::requestCredential(QList<Scope>)
{
    co_return AppleSignInResult::otherError(unavailableMessage);
}
