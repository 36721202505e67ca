#include "services/auth_result.h"

#include "services/auth_failure_wording.h"

AuthResult AuthResult::succeeded(const QString &accessToken)
{
    return AuthResult{true, accessToken, std::nullopt};
}

AuthResult AuthResult::failed(const QString &rawMessage)
{
    return AuthResult{false, std::nullopt, AuthFailureWording::authenticationFailure(rawMessage)};
}

AuthCredentials AuthCredentials::failed(const QString &rawMessage)
{
    AuthCredentials credentials;
    credentials.error = AuthFailureWording::authenticationFailure(rawMessage);
    return credentials;
}
