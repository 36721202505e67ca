#include "signin_service.h"

#include "dev_context.h"
#include "dev_json.h"
#include "form_body.h"
#include "google_stand_in.h"
#include "oauth_redirect.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace {
using Status = QHttpServerResponder::StatusCode;

QHttpServerResponse oauthError(Status status, const QString &error, const QString &description)
{
    return DevJson::reply(QJsonObject{{QStringLiteral("error"), error}, {QStringLiteral("error_description"), description}},
                          status);
}

QString queryValue(const DevRequest &request, const QString &name)
{
    return request.query.queryItemValue(name, QUrl::FullyDecoded);
}

bool repeatsAny(const DevRequest &request)
{
    QSet<QString> seen;
    for (const auto &item : request.query.queryItems()) {
        if (seen.contains(item.first))
            return true;
        seen.insert(item.first);
    }
    return false;
}

bool isS256Challenge(const QString &challenge)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    return pattern.match(challenge).hasMatch();
}

// An unsigned identity token: only the client reads it, and only for linking.
QString idToken(const QJsonObject &user, const QString &clientId, const QDateTime &expiresAt)
{
    const auto part = [](const QJsonObject &o) {
        return QJsonDocument(o).toJson(QJsonDocument::Compact).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    const QJsonObject header{{QStringLiteral("alg"), QStringLiteral("none")}, {QStringLiteral("typ"), QStringLiteral("JWT")}};
    const QJsonObject payload{{QStringLiteral("sub"), user.value(QStringLiteral("auth_sub")).toString()},
                              {QStringLiteral("preferred_username"), user.value(QStringLiteral("demra_username")).toString()},
                              {QStringLiteral("aud"), clientId},
                              {QStringLiteral("exp"), expiresAt.toSecsSinceEpoch()}};
    return QString::fromLatin1(part(header) + '.' + part(payload) + '.') + TokenRegistry::randomValue();
}
} // namespace

SignInService::SignInService(DevContext &context) : m_context(context)
{
    m_router.get(QStringLiteral("/o/authorize"), [this](const DevRequest &r) { return authorize(r); });
    m_router.add(QHttpServerRequest::Method::Post, QStringLiteral("/o/token"), [this](const DevRequest &r) { return token(r); });
    m_router.add(QHttpServerRequest::Method::Post, QStringLiteral("/o/revoke"), [this](const DevRequest &r) { return revoke(r); });
    GoogleStandIn::install(m_router, m_context);

    m_http.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        m_gate.serve(request, std::move(responder));
    });
}

quint16 SignInService::listen(const QHostAddress &address, quint16 port)
{
    m_address = address;
    m_port = m_http.listen(address, port);
    return m_port;
}

QUrl SignInService::baseUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(m_address.toString());
    url.setPort(m_port);
    return url;
}

bool SignInService::isLoopbackRedirect(const QUrl &url)
{
    static const QStringList hosts{QStringLiteral("localhost"), QStringLiteral("127.0.0.1"), QStringLiteral("::1")};
    return url.isValid() && url.scheme() == QLatin1String("http") && hosts.contains(url.host()) && url.port() > 0
        && url.path() == QLatin1String("/callback") && url.userInfo().isEmpty() && !url.hasFragment() && !url.hasQuery();
}

QHttpServerResponse SignInService::authorize(const DevRequest &request)
{
    // Errors that make the redirect address untrustworthy are shown here, never redirected.
    if (repeatsAny(request))
        return OAuthRedirect::badRequestPage(QStringLiteral("A parameter is repeated."));
    if (queryValue(request, QStringLiteral("client_id")) != m_context.options.signInClientId)
        return OAuthRedirect::badRequestPage(QStringLiteral("Unknown client."));
    const QString redirectText = queryValue(request, QStringLiteral("redirect_uri"));
    const QUrl redirect(redirectText, QUrl::StrictMode);
    if (!isLoopbackRedirect(redirect))
        return OAuthRedirect::badRequestPage(QStringLiteral("The redirect address is not allowed."));

    const QString state = request.query.hasQueryItem(QStringLiteral("state")) ? queryValue(request, QStringLiteral("state")) : QString();
    const auto fail = [&](const QString &error, const QString &description) {
        return OAuthRedirect::to(redirect, {{QStringLiteral("error"), error},
                                            {QStringLiteral("error_description"), description},
                                            {QStringLiteral("state"), state}});
    };
    if (queryValue(request, QStringLiteral("response_type")) != QLatin1String("code"))
        return fail(QStringLiteral("unsupported_response_type"), QStringLiteral("Only the code flow is supported"));
    const QString challenge = queryValue(request, QStringLiteral("code_challenge"));
    if (queryValue(request, QStringLiteral("code_challenge_method")) != QLatin1String("S256") || !isS256Challenge(challenge))
        return fail(QStringLiteral("invalid_request"), QStringLiteral("PKCE with S256 is required"));
    if (auto denied = m_context.fault(FaultPlan::Kind::DenyAuthorize, QStringLiteral("/o/authorize")))
        return fail(denied->error, QStringLiteral("The user denied the request"));

    TokenRegistry::Grant grant;
    grant.kind = TokenRegistry::Kind::DemraCode;
    grant.userId = m_context.profile.id();
    grant.expiresAt = m_context.now().addSecs(m_context.options.authorizationCodeTtlSec);
    grant.clientId = m_context.options.signInClientId;
    grant.redirectUri = redirectText;
    grant.codeChallenge = challenge;
    const QString code = m_context.tokens.issue(grant, m_context.now());
    return OAuthRedirect::to(redirect, {{QStringLiteral("code"), code}, {QStringLiteral("state"), state}});
}

QHttpServerResponse SignInService::token(const DevRequest &request)
{
    const auto form = FormBody::parse(request.http.body());
    if (!form)
        return oauthError(Status::BadRequest, QStringLiteral("invalid_request"), QStringLiteral("A parameter is repeated"));
    if (form->value(QStringLiteral("client_id")) != m_context.options.signInClientId)
        return oauthError(Status::Unauthorized, QStringLiteral("invalid_client"), QStringLiteral("Unknown client"));
    const QString grantType = form->value(QStringLiteral("grant_type"));
    if (grantType == QLatin1String("authorization_code"))
        return codeGrant(*form);
    if (grantType == QLatin1String("refresh_token"))
        return refreshGrant(*form);
    return oauthError(Status::BadRequest, QStringLiteral("unsupported_grant_type"), QStringLiteral("Unsupported grant type"));
}

QHttpServerResponse SignInService::codeGrant(const QHash<QString, QString> &form)
{
    // A code is spent by its first redemption, right or wrong, so a verifier cannot be guessed.
    const auto grant = m_context.tokens.consume(TokenRegistry::Kind::DemraCode, form.value(QStringLiteral("code")), m_context.now());
    if (!grant)
        return oauthError(Status::BadRequest, QStringLiteral("invalid_grant"), QStringLiteral("The code is invalid, expired or used"));
    if (grant->redirectUri != form.value(QStringLiteral("redirect_uri")) || grant->clientId != form.value(QStringLiteral("client_id")))
        return oauthError(Status::BadRequest, QStringLiteral("invalid_grant"), QStringLiteral("The redirect address does not match"));
    const QString verifier = form.value(QStringLiteral("code_verifier"));
    if (!TokenRegistry::isValidVerifier(verifier) || TokenRegistry::s256(verifier) != grant->codeChallenge)
        return oauthError(Status::BadRequest, QStringLiteral("invalid_grant"), QStringLiteral("PKCE verification failed"));
    const bool withRefresh = !m_context.takeFault(FaultPlan::Kind::NoRefreshToken, QStringLiteral("/o/token"));
    return tokenAnswer(grant->userId, TokenRegistry::newFamily(), withRefresh);
}

QHttpServerResponse SignInService::refreshGrant(const QHash<QString, QString> &form)
{
    const auto invalid = [] {
        return oauthError(Status::BadRequest, QStringLiteral("invalid_grant"), QStringLiteral("The refresh token is invalid or expired"));
    };
    if (m_context.takeFault(FaultPlan::Kind::RefuseRefresh, QStringLiteral("/o/token")))
        return invalid();
    const QString value = form.value(QStringLiteral("refresh_token"));
    TokenRegistry::Grant *grant = m_context.tokens.find(TokenRegistry::Kind::DemraRefresh, value);
    if (!grant)
        return invalid();
    if (grant->revoked) {
        // A rotated-out token came back: someone holds a copy, so the whole chain ends.
        m_context.tokens.revokeFamily(grant->family);
        return invalid();
    }
    if (!m_context.tokens.live(TokenRegistry::Kind::DemraRefresh, value, m_context.now()) || grant->clientId != form.value(QStringLiteral("client_id")))
        return invalid();
    grant->revoked = true;
    const qint64 userId = grant->userId;
    const QString family = grant->family;
    const bool withRefresh = !m_context.takeFault(FaultPlan::Kind::NoRefreshToken, QStringLiteral("/o/token"));
    return tokenAnswer(userId, family, withRefresh);
}

QHttpServerResponse SignInService::tokenAnswer(qint64 userId, const QString &family, bool withRefresh)
{
    const QDateTime now = m_context.now();
    TokenRegistry::Grant access;
    access.kind = TokenRegistry::Kind::DemraAccess;
    access.userId = userId;
    access.expiresAt = now.addSecs(m_context.options.accessTokenTtlSec);
    access.family = family;
    access.clientId = m_context.options.signInClientId;
    QJsonObject body{{QStringLiteral("access_token"), m_context.tokens.issue(access, now)},
                     {QStringLiteral("token_type"), QStringLiteral("Bearer")},
                     {QStringLiteral("expires_in"), m_context.options.accessTokenTtlSec},
                     {QStringLiteral("scope"), QStringLiteral("openid profile offline_access")},
                     {QStringLiteral("id_token"), idToken(m_context.profile.user(), access.clientId, access.expiresAt)}};
    if (withRefresh) {
        TokenRegistry::Grant refresh = access;
        refresh.kind = TokenRegistry::Kind::DemraRefresh;
        refresh.expiresAt = now.addSecs(m_context.options.refreshTokenTtlSec);
        body.insert(QStringLiteral("refresh_token"), m_context.tokens.issue(refresh, now));
    }
    QHttpServerResponse response = DevJson::reply(body);
    response.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
    return response;
}

QHttpServerResponse SignInService::revoke(const DevRequest &request)
{
    const auto form = FormBody::parse(request.http.body());
    if (!form)
        return oauthError(Status::BadRequest, QStringLiteral("invalid_request"), QStringLiteral("A parameter is repeated"));
    if (form->value(QStringLiteral("client_id")) != m_context.options.signInClientId)
        return oauthError(Status::Unauthorized, QStringLiteral("invalid_client"), QStringLiteral("Unknown client"));
    // Only this service's own tokens end here; anything else is answered 200 as well and left
    // alone (RFC 7009), above all a backend session token, which this service never issued.
    // The hint only speeds up a real server's look-up: both kinds are looked up anyway.
    m_context.tokens.revokeSignInToken(form->value(QStringLiteral("token")), form->value(QStringLiteral("client_id")));
    return QHttpServerResponse(QHttpServerResponder::StatusCode::Ok);
}
