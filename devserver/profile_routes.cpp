#include "profile_routes.h"

#include "dev_context.h"
#include "dev_json.h"
#include "dev_router.h"
#include "recent_media_merge.h"

#include <memory>
#include <variant>

namespace {
using Status = QHttpServerResponder::StatusCode;

// What the account operations changed: link flags and the end of the account. The profile
// only takes the fields a PATCH may write, so these lie over it in every answer.
struct AccountState {
    QJsonObject overlay;
};

QJsonObject account(const DevContext &context, const AccountState &state)
{
    QJsonObject user = context.profile.user();
    for (auto it = state.overlay.begin(); it != state.overlay.end(); ++it)
        user.insert(it.key(), it.value());
    return user;
}

QString textOf(const QJsonObject &body, const char *key)
{
    return body.value(QLatin1String(key)).toString();
}

// The provider's answer to a link request: the fields to set, or an error answer.
std::variant<QJsonObject, QHttpServerResponse> linkedFields(DevContext &context, const QString &provider, const QJsonObject &body)
{
    if (provider == QLatin1String("google")) {
        const QString idToken = textOf(body, "id_token");
        if (!idToken.isEmpty()) // the stand-in cannot verify Google's tokens: any one stands for the sample account
            return QJsonObject{{QStringLiteral("google_linked"), true}, {QStringLiteral("google_sub"), QStringLiteral("108234567890123456789")}};
        const QString code = textOf(body, "code");
        if (code.isEmpty())
            return DevJson::error(Status::BadRequest, QStringLiteral("id_token or code is required"));
        const auto grant = context.tokens.consume(TokenRegistry::Kind::GoogleCode, code, context.now());
        if (!grant || grant->redirectUri != textOf(body, "redirect_uri"))
            return DevJson::error(Status::Unauthorized, QStringLiteral("Invalid or expired Google code"));
        const QString clientId = textOf(body, "client_id");
        if (!clientId.isEmpty() && clientId != grant->clientId)
            return DevJson::error(Status::Unauthorized, QStringLiteral("client_id does not match"));
        return QJsonObject{{QStringLiteral("google_linked"), true}, {QStringLiteral("google_sub"), QStringLiteral("108234567890123456789")}};
    }
    if (provider == QLatin1String("apple")) {
        if (textOf(body, "identity_token").isEmpty() && textOf(body, "authorization_code").isEmpty())
            return DevJson::error(Status::BadRequest, QStringLiteral("identity_token or authorization_code is required"));
        return QJsonObject{{QStringLiteral("apple_linked"), true}, {QStringLiteral("apple_sub"), QStringLiteral("001234.apple.sample")}};
    }
    const QString token = textOf(body, "access_token");
    if (token.isEmpty())
        return DevJson::error(Status::BadRequest, QStringLiteral("access_token is required"));
    if (!context.tokens.live(TokenRegistry::Kind::DemraAccess, token, context.now()))
        return DevJson::error(Status::Unauthorized, QStringLiteral("Invalid or expired Demra token"));
    return QJsonObject{{QStringLiteral("demra_linked"), true}, {QStringLiteral("demra_username"), context.profile.user().value(QStringLiteral("username"))}};
}

// Unlinking clears what linking (or the sample data) set.
QJsonObject unlinkedFields(const QString &provider)
{
    QJsonObject fields{{provider + QStringLiteral("_linked"), false}};
    if (provider == QLatin1String("google"))
        fields.insert(QStringLiteral("google_email"), QJsonValue::Null);
    if (provider == QLatin1String("demra")) {
        fields.insert(QStringLiteral("auth_sub"), QJsonValue::Null);
        fields.insert(QStringLiteral("demra_username"), QJsonValue::Null);
    } else {
        fields.insert(provider + QStringLiteral("_sub"), QJsonValue::Null);
    }
    return fields;
}

bool isProvider(const QString &name)
{
    return name == QLatin1String("google") || name == QLatin1String("apple") || name == QLatin1String("demra");
}

QString displayName(const QString &provider)
{
    return provider.left(1).toUpper() + provider.mid(1);
}
} // namespace

void ProfileRoutes::install(DevRouter &router, DevContext &context, std::function<void(const QJsonObject &)> changed)
{
    const auto state = std::make_shared<AccountState>();
    router.get(QStringLiteral("/api/v1/users/@me"), [&context, state](const DevRequest &) { return DevJson::reply(account(context, *state)); });
    router.add(QHttpServerRequest::Method::Patch, QStringLiteral("/api/v1/users/@me"),
               [&context, state, changed = std::move(changed)](const DevRequest &r) {
                   const auto body = DevJson::objectBody(r.http.body());
                   if (!body)
                       return DevJson::error(Status::BadRequest, QStringLiteral("Invalid JSON body"));
                   const auto patch = RecentMediaMerge::resolve(*body, context.profile.user());
                   if (const QString *refused = std::get_if<QString>(&patch))
                       return DevJson::error(Status::BadRequest, *refused);
                   const UserProfile::Change change = context.profile.apply(std::get<QJsonObject>(patch), context.now());
                   if (!change.ok)
                       return DevJson::error(Status::BadRequest, change.error);
                   if (changed)
                       changed(change.changed);
                   return DevJson::reply(account(context, *state));
               });
    router.add(QHttpServerRequest::Method::Post, QStringLiteral("/api/v1/users/@me/push-token/deregister"), [](const DevRequest &r) {
        const auto body = DevJson::objectBody(r.http.body());
        if (!body || body->value(QStringLiteral("device_id")).toString().isEmpty())
            return DevJson::error(Status::BadRequest, QStringLiteral("device_id is required"));
        return DevJson::reply(QJsonObject{{QStringLiteral("ok"), true}});
    });

    // The availability of a username for the signed-in user, checked as a PATCH would be.
    router.get(QStringLiteral("/api/v1/users/check-username"), [&context](const DevRequest &r) {
        const QString name = r.query.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded);
        if (name.isEmpty())
            return DevJson::error(Status::BadRequest, QStringLiteral("username is required"));
        UserProfile probe = context.profile; // a copy: the check writes nothing
        const UserProfile::Change change = probe.apply(QJsonObject{{QStringLiteral("username"), name}}, context.now());
        if (change.ok)
            return DevJson::reply(QJsonObject{{QStringLiteral("available"), true}});
        return DevJson::reply(QJsonObject{{QStringLiteral("available"), false}, {QStringLiteral("message"), change.error}});
    });

    // Linking answers the updated user; a Demra link also renews the session's token.
    router.add(QHttpServerRequest::Method::Post, QStringLiteral("/api/v1/users/@me/link/{provider}"), [&context, state](const DevRequest &r) {
        const QString provider = r.param(QStringLiteral("provider"));
        if (!isProvider(provider))
            return DevJson::error(Status::NotFound, QStringLiteral("not_found"));
        if (account(context, *state).value(provider + QStringLiteral("_linked")).toBool())
            return DevJson::error(Status::Conflict, displayName(provider) + QStringLiteral(" account is already linked"));
        const auto body = DevJson::objectBody(r.http.body());
        if (!body)
            return DevJson::error(Status::BadRequest, QStringLiteral("Invalid JSON body"));
        auto fields = linkedFields(context, provider, *body);
        if (auto *refused = std::get_if<QHttpServerResponse>(&fields))
            return std::move(*refused);
        const QJsonObject &set = std::get<QJsonObject>(fields);
        for (auto it = set.begin(); it != set.end(); ++it)
            state->overlay.insert(it.key(), it.value());
        QJsonObject answer = account(context, *state);
        if (provider == QLatin1String("demra")) {
            const QDateTime now = context.now();
            TokenRegistry::Grant grant;
            grant.kind = TokenRegistry::Kind::BackendAccess;
            grant.userId = context.profile.id();
            grant.expiresAt = now.addSecs(context.options.accessTokenTtlSec);
            grant.family = TokenRegistry::newFamily();
            grant.familyExpiresAt = now.addSecs(context.options.refreshTokenTtlSec);
            answer.insert(QStringLiteral("access_token"), context.tokens.issue(grant, now));
        }
        return DevJson::reply(answer);
    });
    router.add(QHttpServerRequest::Method::Post, QStringLiteral("/api/v1/users/@me/unlink/{provider}"), [&context, state](const DevRequest &r) {
        const QString provider = r.param(QStringLiteral("provider"));
        if (!isProvider(provider))
            return DevJson::error(Status::NotFound, QStringLiteral("not_found"));
        const QJsonObject user = account(context, *state);
        if (!user.value(provider + QStringLiteral("_linked")).toBool())
            return DevJson::error(Status::BadRequest, displayName(provider) + QStringLiteral(" account is not linked"));
        int others = 0;
        for (const QString &other : {QStringLiteral("google"), QStringLiteral("apple"), QStringLiteral("demra")})
            others += other != provider && user.value(other + QStringLiteral("_linked")).toBool();
        if (others == 0)
            return DevJson::error(Status::BadRequest, QStringLiteral("Cannot unlink the only sign-in method"));
        const QJsonObject cleared = unlinkedFields(provider);
        for (auto it = cleared.begin(); it != cleared.end(); ++it)
            state->overlay.insert(it.key(), it.value());
        return DevJson::reply(account(context, *state));
    });

    // The end of the account: later reads show it deleted or deactivated.
    router.add(QHttpServerRequest::Method::Delete, QStringLiteral("/api/v1/users/@me"), [&context, state](const DevRequest &) {
        state->overlay.insert(QStringLiteral("is_deleted"), true);
        state->overlay.insert(QStringLiteral("deleted_at"), context.now().toUTC().toString(Qt::ISODateWithMs));
        return DevJson::reply(QJsonObject{{QStringLiteral("ok"), true}});
    });
    router.add(QHttpServerRequest::Method::Post, QStringLiteral("/api/v1/users/@me/disable"), [state](const DevRequest &) {
        state->overlay.insert(QStringLiteral("is_disabled"), true);
        return DevJson::reply(QJsonObject{{QStringLiteral("ok"), true}});
    });
}
