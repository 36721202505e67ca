#include "auth_routes.h"

#include "access_rule.h"
#include "dev_context.h"
#include "dev_json.h"
#include "dev_router.h"

namespace {
using Status = QHttpServerResponder::StatusCode;

// A new backend token; a fresh session unless `family` continues one.
QJsonObject sessionAnswer(DevContext &context, qint64 userId, QString family = QString(), QDateTime familyExpiresAt = {})
{
    const QDateTime now = context.now();
    TokenRegistry::Grant grant;
    grant.kind = TokenRegistry::Kind::BackendAccess;
    grant.userId = userId;
    grant.expiresAt = now.addSecs(context.options.accessTokenTtlSec);
    grant.family = family.isEmpty() ? TokenRegistry::newFamily() : family;
    grant.familyExpiresAt = familyExpiresAt.isValid() ? familyExpiresAt : now.addSecs(context.options.refreshTokenTtlSec);
    return QJsonObject{{QStringLiteral("access_token"), context.tokens.issue(grant, now)},
                       {QStringLiteral("token_type"), QStringLiteral("Bearer")},
                       {QStringLiteral("expires_in"), context.options.accessTokenTtlSec}};
}

QHttpServerResponse demra(DevContext &context, const DevRequest &request)
{
    const auto body = DevJson::objectBody(request.http.body());
    const QString token = body ? body->value(QStringLiteral("access_token")).toString() : QString();
    if (token.isEmpty())
        return DevJson::error(Status::BadRequest, QStringLiteral("access_token is required"));
    const TokenRegistry::Grant *grant = context.tokens.live(TokenRegistry::Kind::DemraAccess, token, context.now());
    if (!grant)
        return DevJson::error(Status::Unauthorized, QStringLiteral("Invalid or expired Demra token"));
    QJsonObject answer = sessionAnswer(context, grant->userId);
    answer.insert(QStringLiteral("user"), context.profile.user());
    return DevJson::reply(answer);
}

QHttpServerResponse google(DevContext &context, const DevRequest &request)
{
    const auto body = DevJson::objectBody(request.http.body());
    if (!body)
        return DevJson::error(Status::BadRequest, QStringLiteral("Invalid JSON body"));
    const QString code = body->value(QStringLiteral("code")).toString();
    if (code.isEmpty())
        return DevJson::error(Status::BadRequest, QStringLiteral("code is required"));
    const auto grant = context.tokens.consume(TokenRegistry::Kind::GoogleCode, code, context.now());
    if (!grant)
        return DevJson::error(Status::Unauthorized, QStringLiteral("Invalid or expired Google code"));
    if (grant->redirectUri != body->value(QStringLiteral("redirect_uri")).toString())
        return DevJson::error(Status::Unauthorized, QStringLiteral("redirect_uri does not match"));
    const QString clientId = body->value(QStringLiteral("client_id")).toString();
    if (!clientId.isEmpty() && clientId != grant->clientId)
        return DevJson::error(Status::Unauthorized, QStringLiteral("client_id does not match"));
    if (!grant->codeChallenge.isEmpty()) {
        const QString verifier = body->value(QStringLiteral("code_verifier")).toString();
        if (!TokenRegistry::isValidVerifier(verifier) || TokenRegistry::s256(verifier) != grant->codeChallenge)
            return DevJson::error(Status::Unauthorized, QStringLiteral("PKCE verification failed"));
    }
    QJsonObject answer = sessionAnswer(context, grant->userId);
    answer.insert(QStringLiteral("user"), context.profile.user());
    return DevJson::reply(answer);
}

// The presented session token (body "token", else the bearer) is renewed when its session is
// still open and it has not been renewed before; it stops working at once. Without such a
// token, a live Demra refresh token opens a new session (it is not rotated here: the client
// keeps it for the sign-in service).
QHttpServerResponse refresh(DevContext &context, const DevRequest &request)
{
    const auto refused = [] { return DevJson::error(Status::Unauthorized, QStringLiteral("Session expired")); };
    if (context.takeFault(FaultPlan::Kind::RefuseRefresh, QStringLiteral("/api/v1/auth/refresh")))
        return refused();
    const auto body = DevJson::objectBody(request.http.body());
    if (!body)
        return DevJson::error(Status::BadRequest, QStringLiteral("Invalid JSON body"));
    QString token = body->value(QStringLiteral("token")).toString();
    if (token.isEmpty())
        token = AccessRule::bearerToken(request.http);

    const QDateTime now = context.now();
    TokenRegistry::Grant *session = context.tokens.find(TokenRegistry::Kind::BackendAccess, token);
    if (session && !session->revoked && session->familyExpiresAt > now) {
        session->revoked = true;
        return DevJson::reply(sessionAnswer(context, session->userId, session->family, session->familyExpiresAt));
    }
    const QString refreshToken = body->value(QStringLiteral("refresh_token")).toString();
    if (const auto *grant = context.tokens.live(TokenRegistry::Kind::DemraRefresh, refreshToken, now))
        return DevJson::reply(sessionAnswer(context, grant->userId));
    return refused();
}

QHttpServerResponse wsTicket(DevContext &context)
{
    const QDateTime now = context.now();
    TokenRegistry::Grant grant;
    grant.kind = TokenRegistry::Kind::SocketTicket;
    grant.userId = context.profile.id();
    grant.expiresAt = now.addSecs(context.options.ticketTtlSec);
    return DevJson::reply(QJsonObject{{QStringLiteral("ticket"), context.tokens.issue(grant, now)},
                                      {QStringLiteral("expires_in"), context.options.ticketTtlSec}});
}
} // namespace

void AuthRoutes::install(DevRouter &router, DevContext &context)
{
    const auto post = QHttpServerRequest::Method::Post;
    router.add(post, QStringLiteral("/api/v1/auth/demra"), [&context](const DevRequest &r) { return demra(context, r); });
    router.add(post, QStringLiteral("/api/v1/auth/google"), [&context](const DevRequest &r) { return google(context, r); });
    router.add(post, QStringLiteral("/api/v1/auth/refresh"), [&context](const DevRequest &r) { return refresh(context, r); });
    // The access rule has already checked the bearer token.
    router.add(post, QStringLiteral("/api/v1/ws-ticket"), [&context](const DevRequest &) { return wsTicket(context); });
}
