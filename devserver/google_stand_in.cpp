#include "google_stand_in.h"

#include "dev_context.h"
#include "dev_router.h"
#include "oauth_redirect.h"
#include "signin_service.h"

void GoogleStandIn::install(DevRouter &router, DevContext &context)
{
    router.get(QStringLiteral("/o/oauth2/v2/auth"), [&context](const DevRequest &request) {
        const auto value = [&](const char *name) { return request.query.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded); };
        if (value("client_id") != context.options.googleClientId)
            return OAuthRedirect::badRequestPage(QStringLiteral("Unknown client."));
        const QString redirectText = value("redirect_uri");
        const QUrl redirect(redirectText, QUrl::StrictMode);
        if (!SignInService::isLoopbackRedirect(redirect))
            return OAuthRedirect::badRequestPage(QStringLiteral("The redirect address is not allowed."));
        const QString state = request.query.hasQueryItem(QStringLiteral("state")) ? value("state") : QString();
        if (value("response_type") != QLatin1String("code"))
            return OAuthRedirect::to(redirect, {{QStringLiteral("error"), QStringLiteral("unsupported_response_type")},
                                                {QStringLiteral("state"), state}});
        if (auto denied = context.fault(FaultPlan::Kind::DenyAuthorize, QStringLiteral("/o/oauth2")))
            return OAuthRedirect::to(redirect, {{QStringLiteral("error"), denied->error}, {QStringLiteral("state"), state}});

        TokenRegistry::Grant grant;
        grant.kind = TokenRegistry::Kind::GoogleCode;
        grant.userId = context.profile.id();
        grant.expiresAt = context.now().addSecs(context.options.authorizationCodeTtlSec);
        grant.clientId = context.options.googleClientId;
        grant.redirectUri = redirectText;
        // PKCE is optional here; when the client sends a challenge, the backend checks it.
        if (value("code_challenge_method") == QLatin1String("S256"))
            grant.codeChallenge = value("code_challenge");
        const QString code = context.tokens.issue(grant, context.now());
        return OAuthRedirect::to(redirect, {{QStringLiteral("code"), code},
                                            {QStringLiteral("scope"), value("scope")},
                                            {QStringLiteral("state"), state}});
    });
}
