#include "services/auth_service.h"

#include "services/api_address.h"
#include "services/api_client.h"
#include "services/apple_sign_in.h"
#include "services/auth_http.h"
#include "services/authorize_url.h"
#include "services/loopback_redirect_listener.h"
#include "services/pkce.h"
#include "utils/app_settings.h"
#include "services/storage_service.h"
#include "services/url_launcher.h"
#include "utils/app_clock.h"
#include "utils/app_timer.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStringDecoder>
#include <exception>

// GCC 12 destroys some temporaries inside co_await expressions twice (braced values,
// conditional expressions): arguments of awaited calls are named values here. A named
// non-const value returned with co_return is moved from, so returns are copies.

struct AuthService::State {
    std::optional<Deferred<bool>> refreshInFlight;
    QPointer<LoopbackRedirectListener> loopbackServer;
    std::optional<Deferred<AuthResult>> pendingSignIn;
    quint64 signInGeneration = 0;
    bool lastRefreshFailedDueToAuth = false;
    Deferred<bool> backgroundWork;
    std::function<std::optional<QString>()> pushTokenSource;
    std::function<void()> bringWindowToFront;
};

namespace {

using State = AuthService::State;
using StatePtr = std::shared_ptr<State>;

const QString demraLabel = QStringLiteral("Demra");
const QString demraLinkLabel = QStringLiteral("Demra Account Link");
const QString googleLabel = QStringLiteral("Google");
const QString googleLinkLabel = QStringLiteral("Google Account Link");
const QString demraSignIn = QStringLiteral("Demra sign-in");
const QString googleSignIn = QStringLiteral("Google sign-in");
const QString demraLink = QStringLiteral("Demra link");
const QString googleLink = QStringLiteral("Google link");
const QString appleLink = QStringLiteral("Apple link");

void authLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[AuthService] ") + line;
}

bool isNonEmpty(const std::optional<QString> &value)
{
    return value && !value->isEmpty();
}

// A refresh value that is a real token, not a marker of how the session began.
bool isRealRefreshToken(const std::optional<QString> &value)
{
    return isNonEmpty(value) && !StorageService::isRefreshMarker(*value);
}

std::optional<QString> stringField(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

bool isStale(const State &s, quint64 generation)
{
    if (s.signInGeneration != generation)
        return true;
    return s.pendingSignIn && s.pendingSignIn->isResolved();
}

void bringToFront(const State &s)
{
    if (!s.bringWindowToFront)
        return;
    try {
        s.bringWindowToFront();
    } catch (...) {
        authLog(QStringLiteral("Could not bring the window to the front"));
    }
}

bool openExternalAuthUrl(const QUrl &url)
{
    try {
        UrlLauncher &launcher = UrlLauncher::current();
        if (!launcher.canLaunch(url))
            return false;
        return launcher.launch(url);
    } catch (const std::exception &e) {
        authLog(QStringLiteral("Failed to launch auth URL: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        authLog(QStringLiteral("Failed to launch auth URL: unknown error"));
    }
    return false;
}

// Closes the listener (the service's one when none is named) and drops it once its page has
// had time to go out.
void closeLoopbackServer(State &s, LoopbackRedirectListener *listener = nullptr)
{
    if (!listener)
        listener = s.loopbackServer.data();
    if (!listener)
        return;
    if (s.loopbackServer == listener)
        s.loopbackServer = nullptr;
    listener->close();
    listener->deleteLater();
}

// The listener closes itself closeDelayMs after an accepted callback; it is deleted then.
void disposeAfter(LoopbackRedirectListener *listener, int delayMs)
{
    QPointer<LoopbackRedirectListener> guard(listener);
    AppTimer::current().schedule(delayMs, [guard] {
        if (guard) {
            guard->close();
            guard->deleteLater();
        }
    });
}

// The raw reason (English, ours or the server's, never a credential) goes to the log; the
// result carries its localized wording.
AuthResult signInFailure(const QString &rawMessage, const QString &flow = demraSignIn)
{
    authLog(flow + QStringLiteral(" failed: ") + rawMessage);
    return AuthResult::failed(rawMessage);
}

AuthCredentials credentialFailure(const QString &rawMessage, const QString &flow = demraLink)
{
    authLog(flow + QStringLiteral(" failed: ") + rawMessage);
    return AuthCredentials::failed(rawMessage);
}

QByteArray codeGrantForm(const QString &code, const QUrl &redirectUri, const QString &verifier)
{
    return AuthorizeUrl::formEncode({
        {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
        {QStringLiteral("code"), code},
        {QStringLiteral("redirect_uri"), redirectUri.toString(QUrl::FullyEncoded)},
        {QStringLiteral("client_id"), AppSettings::signInClientId()},
        {QStringLiteral("code_verifier"), verifier},
    });
}

// The backend's own token for a Demra access token.
AuthResult backendFailure(const QString &rawMessage)
{
    authLog(QStringLiteral("Backend demra exchange failed: ") + rawMessage);
    return AuthResult::failed(rawMessage);
}

QCoro::Task<AuthResult> sendDemraTokenToBackend(QString demraAccessToken)
{
    const QUrl url = ApiAddress::build(QStringLiteral("/api/v1/auth/demra"));
    const QJsonObject body{{QStringLiteral("access_token"), demraAccessToken}};
    const AuthHttp::Headers headers;
    const AuthHttpResult answer = co_await AuthHttp::postJson(url, body, headers);
    if (!answer.answered())
        co_return backendFailure(QStringLiteral("Backend verification error: ") + answer.error);
    const std::optional<QJsonObject> json = answer.jsonObject();
    if (!json)
        co_return backendFailure(QStringLiteral("Backend verification error: the answer is not a JSON object"));
    if (answer.statusCode != 200) {
        const std::optional<QString> error = stringField(*json, "error");
        co_return backendFailure(isNonEmpty(error) ? *error : QStringLiteral("Demra backend verification failed"));
    }
    const std::optional<QString> token = stringField(*json, "access_token");
    if (!isNonEmpty(token))
        co_return backendFailure(QStringLiteral("Backend verification error: the answer has no access_token"));
    co_return AuthResult::succeeded(*token);
}

struct BackendRefresh {
    bool isAuthError = false;
    std::optional<QString> token;
};

QCoro::Task<BackendRefresh> refreshViaBackend(QString accessToken, std::optional<QString> refreshValue)
{
    const QUrl url = ApiAddress::build(QStringLiteral("/api/v1/auth/refresh"));
    QJsonObject body{{QStringLiteral("token"), accessToken}};
    if (isRealRefreshToken(refreshValue))
        body.insert(QStringLiteral("refresh_token"), *refreshValue);
    const AuthHttp::Headers headers{{QByteArrayLiteral("Authorization"), "Bearer " + accessToken.toUtf8()}};
    const AuthHttpResult answer = co_await AuthHttp::postJson(url, body, headers);
    BackendRefresh result;
    if (!answer.answered()) {
        authLog(QStringLiteral("_refreshViaBackend exception: ") + answer.error);
        co_return BackendRefresh(result);
    }
    const int status = answer.statusCode;
    if (status == 200) {
        const std::optional<QJsonObject> json = answer.jsonObject();
        if (!json)
            authLog(QStringLiteral("_refreshViaBackend exception: the answer is not a JSON object"));
        else
            result.token = stringField(*json, "access_token");
    } else if (status == 400 || status == 401 || status == 403) {
        result.isAuthError = true;
    }
    co_return BackendRefresh(result);
}

QString describeFailure(AuthHttpResult::Failure failure)
{
    switch (failure) {
    case AuthHttpResult::Failure::timeout:
        return QStringLiteral("a time-out");
    case AuthHttpResult::Failure::http:
        return QStringLiteral("an HTTP protocol error");
    default:
        return QStringLiteral("a socket error");
    }
}

QCoro::Task<bool> runRefresh(StatePtr s)
{
    s->lastRefreshFailedDueToAuth = false;
    const std::optional<QString> accessToken = co_await StorageService::getAccessToken();
    const std::optional<QString> refreshValue = co_await StorageService::getRefreshToken();
    const bool hasAccess = isNonEmpty(accessToken);

    bool backendRefused = false;
    if (hasAccess) {
        const QString access = *accessToken;
        const BackendRefresh backend = co_await refreshViaBackend(access, refreshValue);
        backendRefused = backend.isAuthError;
        if (isNonEmpty(backend.token)) {
            const QString newAccess = *backend.token;
            const QString keptRefresh = isNonEmpty(refreshValue) ? *refreshValue : StorageService::sessionRefreshMarker;
            const bool saved = co_await StorageService::saveTokens(newAccess, keptRefresh);
            if (saved) {
                authLog(QStringLiteral("Token successfully refreshed via backend"));
                co_return true;
            }
        }
    }

    if (!isRealRefreshToken(refreshValue)) {
        s->lastRefreshFailedDueToAuth = hasAccess ? backendRefused : true;
        co_return false;
    }

    const QString oldRefresh = *refreshValue;
    const QUrl tokenUrl = AuthHttp::signInServiceAddress(QStringLiteral("/o/token"));
    const QByteArray form = AuthorizeUrl::formEncode({
        {QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
        {QStringLiteral("refresh_token"), oldRefresh},
        {QStringLiteral("client_id"), AppSettings::signInClientId()},
    });
    const AuthHttpResult answer = co_await AuthHttp::postForm(tokenUrl, form);
    if (!answer.answered()) {
        authLog(QStringLiteral("refreshToken failed with %1; the device looks offline").arg(describeFailure(answer.failure)));
        co_return false;
    }
    const int status = answer.statusCode;
    if (status != 200) {
        s->lastRefreshFailedDueToAuth = status == 400 || status == 401 || status == 403;
        authLog(QStringLiteral("refreshToken failed with HTTP %1, isAuthError=%2")
                .arg(status)
                .arg(s->lastRefreshFailedDueToAuth ? QStringLiteral("true") : QStringLiteral("false")));
        co_return false;
    }
    const std::optional<QJsonObject> json = answer.jsonObject();
    const std::optional<QString> demraAccess = json ? stringField(*json, "access_token") : std::nullopt;
    if (!isNonEmpty(demraAccess)) {
        // A malformed answer is the server's fault, not a refusal.
        authLog(QStringLiteral("refreshToken error: the token answer is malformed"));
        co_return false;
    }
    const std::optional<QString> rotated = stringField(*json, "refresh_token");
    const QString newRefresh = isNonEmpty(rotated) ? *rotated : oldRefresh;

    const QString demraToken = *demraAccess;
    const AuthResult backend = co_await sendDemraTokenToBackend(demraToken);
    if (!backend.success) {
        // The sign-in service's token is no session of the backend: the refresh fails. A
        // rotated refresh token is kept, since the old one is spent now.
        if (newRefresh != oldRefresh)
            co_await StorageService::saveRefreshToken(newRefresh);
        authLog(QStringLiteral("refreshToken failed: the backend exchange did not succeed"));
        co_return false;
    }
    const QString newAccess = *backend.accessToken;
    const bool saved = co_await StorageService::saveTokens(newAccess, newRefresh);
    if (!saved) {
        authLog(QStringLiteral("Failed to persist refreshed tokens"));
        co_return false;
    }
    authLog(QStringLiteral("Token successfully refreshed via the sign-in service"));
    co_return true;
}

QCoro::Task<AuthResult> exchangeDemraCode(StatePtr s, QString code, QUrl redirectUri)
{
    const quint64 generation = s->signInGeneration;
    const std::optional<QString> verifier = co_await StorageService::getCodeVerifier();
    if (!isNonEmpty(verifier))
        co_return signInFailure(QStringLiteral("PKCE code verifier not found"));

    const QUrl tokenUrl = AuthHttp::signInServiceAddress(QStringLiteral("/o/token"));
    const QByteArray form = codeGrantForm(code, redirectUri, *verifier);
    const AuthHttpResult answer = co_await AuthHttp::postForm(tokenUrl, form);
    if (!answer.answered())
        co_return signInFailure(QStringLiteral("Token exchange error: ") + answer.error);
    const std::optional<QJsonObject> json = answer.jsonObject();
    if (!json)
        co_return signInFailure(QStringLiteral("Token exchange error: the answer is not a JSON object"));
    if (answer.statusCode != 200) {
        std::optional<QString> reason = stringField(*json, "error_description");
        if (!isNonEmpty(reason))
            reason = stringField(*json, "error");
        co_return signInFailure(isNonEmpty(reason) ? *reason : QStringLiteral("Token exchange failed"));
    }
    const std::optional<QString> demraAccess = stringField(*json, "access_token");
    if (!isNonEmpty(demraAccess))
        co_return signInFailure(QStringLiteral("Token exchange error: the answer has no access_token"));
    const std::optional<QString> refreshToken = stringField(*json, "refresh_token");

    if (isStale(*s, generation))
        co_return signInFailure(QStringLiteral("Login cancelled"));
    const QString demraToken = *demraAccess;
    const AuthResult backend = co_await sendDemraTokenToBackend(demraToken);
    if (isStale(*s, generation))
        co_return signInFailure(QStringLiteral("Login cancelled"));
    if (!backend.success || !backend.accessToken) {
        // Never a session made of the sign-in service's own token: the sign-in fails.
        authLog(QStringLiteral("The sign-in stores nothing without the backend's session"));
        co_return AuthResult(backend);
    }

    const QString accessToken = *backend.accessToken;
    const QString refreshValue = isNonEmpty(refreshToken) ? *refreshToken : StorageService::demraRefreshMarker;
    const bool saved = co_await StorageService::saveTokens(accessToken, refreshValue);
    if (!saved)
        co_return signInFailure(QStringLiteral("Failed to securely store authentication tokens on device"));
    co_await StorageService::deleteCodeVerifier();
    co_return AuthResult::succeeded(accessToken);
}

QCoro::Task<AuthCredentials> exchangeDemraCodeForLink(QString code, QUrl redirectUri)
{
    const std::optional<QString> verifier = co_await StorageService::getCodeVerifier();
    if (!isNonEmpty(verifier))
        co_return AuthCredentials::failed(QStringLiteral("PKCE code verifier not found"));
    const QUrl tokenUrl = AuthHttp::signInServiceAddress(QStringLiteral("/o/token"));
    const QByteArray form = codeGrantForm(code, redirectUri, *verifier);
    const AuthHttpResult answer = co_await AuthHttp::postForm(tokenUrl, form);
    if (!answer.answered())
        co_return AuthCredentials::failed(QStringLiteral("Token exchange error: ") + answer.error);
    const std::optional<QJsonObject> json = answer.jsonObject();
    if (!json)
        co_return AuthCredentials::failed(QStringLiteral("Token exchange error: the answer is not a JSON object"));
    if (answer.statusCode != 200) {
        std::optional<QString> reason = stringField(*json, "error_description");
        if (!isNonEmpty(reason))
            reason = stringField(*json, "error");
        co_return AuthCredentials::failed(isNonEmpty(reason) ? *reason
                                                            : QStringLiteral("Token exchange failed (%1)").arg(answer.statusCode));
    }
    co_await StorageService::deleteCodeVerifier();
    AuthCredentials credentials;
    credentials.success = true;
    credentials.identityToken = stringField(*json, "id_token");
    credentials.accessToken = stringField(*json, "access_token");
    credentials.code = code;
    credentials.redirectUri = redirectUri.toString();
    co_return AuthCredentials(credentials);
}

// The backend redeems a Google authorization code for the session's own token.
QCoro::Task<AuthResult> sendGoogleCodeToBackend(StatePtr s, QString code, QUrl redirectUri, QString clientId)
{
    const quint64 generation = s->signInGeneration;
    const QUrl url = ApiAddress::build(QStringLiteral("/api/v1/auth/google"));
    QJsonObject body{{QStringLiteral("code"), code}, {QStringLiteral("redirect_uri"), redirectUri.toString(QUrl::FullyEncoded)}};
    if (!clientId.isEmpty())
        body.insert(QStringLiteral("client_id"), clientId);
    const AuthHttp::Headers headers;
    const AuthHttpResult answer = co_await AuthHttp::postJson(url, body, headers);
    if (!answer.answered())
        co_return signInFailure(QStringLiteral("Google auth error: ") + answer.error, googleSignIn);
    const std::optional<QJsonObject> json = answer.jsonObject();
    if (!json)
        co_return signInFailure(QStringLiteral("Google auth error: the answer is not a JSON object"), googleSignIn);
    if (answer.statusCode != 200) {
        const std::optional<QString> error = stringField(*json, "error");
        co_return signInFailure(isNonEmpty(error) ? *error : QStringLiteral("Google authentication failed"), googleSignIn);
    }
    const std::optional<QString> token = stringField(*json, "access_token");
    if (!isNonEmpty(token))
        co_return signInFailure(QStringLiteral("Google auth error: the answer has no access_token"), googleSignIn);
    if (isStale(*s, generation))
        co_return signInFailure(QStringLiteral("Login cancelled"), googleSignIn);
    const QString accessToken = *token;
    const QString refreshMarker = StorageService::googleRefreshMarker;
    const bool saved = co_await StorageService::saveTokens(accessToken, refreshMarker);
    if (!saved)
        co_return signInFailure(QStringLiteral("Failed to securely store authentication tokens on device"), googleSignIn);
    co_return AuthResult::succeeded(accessToken);
}

// What tells the browser sign-ins apart once the redirect is awaited.
struct LoginFlow {
    bool google = false;
    QUrl redirectUri;
    QString googleClientId;

    QString name() const { return google ? googleSignIn : demraSignIn; }
};

// Waits for the redirect of a sign-in and completes its slot.
QCoro::Task<void> serveLogin(StatePtr s, QPointer<LoopbackRedirectListener> listener, Deferred<AuthResult> slot, LoginFlow flow)
{
    const Deferred<LoopbackRedirectResult> redirect = listener->result();
    const LoopbackRedirectResult callback = co_await redirect;
    using Outcome = LoopbackRedirectResult::Outcome;
    if (callback.outcome == Outcome::timedOut) {
        closeLoopbackServer(*s, listener.data());
        slot.resolve(signInFailure(flow.google ? QStringLiteral("Google login timed out — please try again")
                                               : QStringLiteral("Login timed out — please try again"),
                                   flow.name()));
        co_return;
    }
    if (callback.outcome == Outcome::closed) {
        slot.resolve(signInFailure(QStringLiteral("Login cancelled"), flow.name()));
        co_return;
    }
    bringToFront(*s);
    if (listener)
        disposeAfter(listener.data(), AuthService::loginCloseDelayMs);
    if (callback.outcome == Outcome::error) {
        slot.resolve(signInFailure(callback.error, flow.name()));
        co_return;
    }
    if (callback.outcome == Outcome::noCode) {
        slot.resolve(signInFailure(QStringLiteral("No authorization code received"), flow.name()));
        co_return;
    }
    const QString code = callback.code;
    const QUrl redirectUri = flow.redirectUri;
    if (flow.google) {
        const QString clientId = flow.googleClientId;
        const AuthResult exchanged = co_await sendGoogleCodeToBackend(s, code, redirectUri, clientId);
        slot.resolve(exchanged);
    } else {
        const AuthResult exchanged = co_await exchangeDemraCode(s, code, redirectUri);
        slot.resolve(exchanged);
    }
}

// Registers the sign-in's slot, opens the browser and waits for the outcome. The listener is
// already the service's loopback server.
QCoro::Task<AuthResult> awaitLogin(StatePtr s, LoopbackRedirectListener *listener, QUrl authorizeUrl, QString state, LoginFlow flow)
{
    // Waiting starts before the browser is asked, so its redirect can never come too early.
    const Deferred<AuthResult> slot;
    s->pendingSignIn = slot;
    listener->await(state, flow.google ? googleLabel : demraLabel, AuthService::loginTimeoutMs, AuthService::loginCloseDelayMs);
    if (!openExternalAuthUrl(authorizeUrl)) {
        closeLoopbackServer(*s, listener);
        slot.resolve(signInFailure(QStringLiteral("Could not open browser"), flow.name()));
    } else {
        authLog(QStringLiteral("Waiting for the %1 in the browser").arg(flow.name()));
        serveLogin(s, QPointer<LoopbackRedirectListener>(listener), slot, flow);
    }

    const AuthResult result = co_await slot;
    if (s->pendingSignIn && *s->pendingSignIn == slot)
        s->pendingSignIn.reset();
    if (result.success)
        authLog(flow.name() + QStringLiteral(" succeeded"));
    co_return AuthResult(result);
}

QCoro::Task<AuthResult> runDemraLogin(StatePtr s)
{
    auto *listener = new LoopbackRedirectListener;
    if (!listener->listen(LoopbackRedirectListener::demraPreferredPort)) {
        delete listener;
        co_return signInFailure(QStringLiteral("Login error: no loopback port could be bound"));
    }
    // A second sign-in replaces the first one's references; cancelling reaches the newer.
    s->loopbackServer = listener;
    const quint64 generation = s->signInGeneration;
    const QUrl redirectUri = listener->redirectUri();

    const QString verifier = Pkce::generateCodeVerifier();
    co_await StorageService::saveCodeVerifier(verifier); // without it the exchange fails later
    if (s->signInGeneration != generation || !s->loopbackServer) {
        closeLoopbackServer(*s, listener);
        co_return signInFailure(QStringLiteral("Login cancelled"));
    }
    const QString challenge = Pkce::generateCodeChallenge(verifier);
    const QString state = Pkce::generateState();
    const QUrl authorizeUrl =
        AuthorizeUrl::buildDemra(AppSettings::signInServiceUrl(), AppSettings::signInClientId(), challenge, redirectUri, state);
    LoginFlow flow;
    flow.redirectUri = redirectUri;
    const AuthResult result = co_await awaitLogin(s, listener, authorizeUrl, state, flow);
    co_return AuthResult(result);
}

QCoro::Task<AuthResult> runGoogleLogin(StatePtr s)
{
    auto *listener = new LoopbackRedirectListener;
    if (!listener->listen()) {
        delete listener;
        co_return signInFailure(QStringLiteral("Google login error: no loopback port could be bound"), googleSignIn);
    }
    // Shares the service's loopback server and pending sign-in with the Demra sign-in.
    s->loopbackServer = listener;
    LoginFlow flow;
    flow.google = true;
    flow.redirectUri = listener->redirectUri();
    flow.googleClientId = AppSettings::googleClientId();
    const QString state = Pkce::generateState();
    const QUrl authorizeUrl =
        AuthorizeUrl::buildGoogleDesktopAuthUrl(AppSettings::googleSignInUrl(), flow.googleClientId, flow.redirectUri, state);
    const AuthResult result = co_await awaitLogin(s, listener, authorizeUrl, state, flow);
    co_return AuthResult(result);
}

// The callback of a linking flow: its code, or the failure that ended the flow.
struct LinkCallback {
    std::optional<AuthCredentials> failure;
    QString code;
};

// Opens the browser and waits for the linking redirect; the listener is not the service's
// loopback server (sign-in cancellation does not reach it) and closes on its own.
QCoro::Task<LinkCallback> awaitLinkCallback(StatePtr s, LoopbackRedirectListener *listener, QUrl authorizeUrl, QString state,
                                            QString label, QString timeoutMessage, QString flow)
{
    const QPointer<LoopbackRedirectListener> guard(listener);
    listener->await(state, label, AuthService::linkTimeoutMs, AuthService::linkCloseDelayMs);
    LinkCallback link;
    if (!openExternalAuthUrl(authorizeUrl)) {
        listener->close();
        listener->deleteLater();
        link.failure = credentialFailure(QStringLiteral("Could not open browser"), flow);
        co_return LinkCallback(link);
    }
    const Deferred<LoopbackRedirectResult> redirect = listener->result();
    const LoopbackRedirectResult callback = co_await redirect;
    using Outcome = LoopbackRedirectResult::Outcome;
    if (callback.outcome == Outcome::timedOut || callback.outcome == Outcome::closed) {
        if (guard)
            guard->deleteLater();
        link.failure = credentialFailure(timeoutMessage, flow);
        co_return LinkCallback(link);
    }
    bringToFront(*s);
    if (guard)
        disposeAfter(guard.data(), AuthService::linkCloseDelayMs);
    if (callback.outcome == Outcome::error)
        link.failure = credentialFailure(callback.error, flow);
    else if (callback.outcome == Outcome::noCode)
        link.failure = credentialFailure(QStringLiteral("No code received"), flow);
    else
        link.code = callback.code;
    co_return LinkCallback(link);
}

QCoro::Task<AuthCredentials> runDemraLink(StatePtr s)
{
    auto *listener = new LoopbackRedirectListener;
    if (!listener->listen(LoopbackRedirectListener::demraPreferredPort)) {
        delete listener;
        co_return credentialFailure(QStringLiteral("Demra link error: no loopback port could be bound"));
    }
    const QPointer<LoopbackRedirectListener> guard(listener);
    const QUrl redirectUri = listener->redirectUri();
    const QString verifier = Pkce::generateCodeVerifier();
    co_await StorageService::saveCodeVerifier(verifier);
    const QString challenge = Pkce::generateCodeChallenge(verifier);
    const QString state = Pkce::generateState();
    const QUrl authorizeUrl =
        AuthorizeUrl::buildDemra(AppSettings::signInServiceUrl(), AppSettings::signInClientId(), challenge, redirectUri, state);
    if (!guard)
        co_return credentialFailure(QStringLiteral("Demra link error: the listener went away"));

    const QString timeoutMessage = QStringLiteral("Linking timed out");
    const LinkCallback callback = co_await awaitLinkCallback(s, listener, authorizeUrl, state, demraLinkLabel, timeoutMessage, demraLink);
    if (callback.failure)
        co_return AuthCredentials(*callback.failure);
    const QString code = callback.code;
    const AuthCredentials credentials = co_await exchangeDemraCodeForLink(code, redirectUri);
    if (!credentials.success)
        authLog(QStringLiteral("Demra link ended without credentials"));
    co_return AuthCredentials(credentials);
}

QCoro::Task<AuthCredentials> runGoogleLink(StatePtr s)
{
    auto *listener = new LoopbackRedirectListener;
    if (!listener->listen()) {
        delete listener;
        co_return credentialFailure(QStringLiteral("Google link error: no loopback port could be bound"), googleLink);
    }
    const QUrl redirectUri = listener->redirectUri();
    const QString clientId = AppSettings::googleClientId();
    const QString state = Pkce::generateState();
    const QUrl authorizeUrl = AuthorizeUrl::buildGoogleDesktopAuthUrl(AppSettings::googleSignInUrl(), clientId, redirectUri, state);
    const QString timeoutMessage = QStringLiteral("Google linking timed out");
    const LinkCallback callback = co_await awaitLinkCallback(s, listener, authorizeUrl, state, googleLinkLabel, timeoutMessage, googleLink);
    if (callback.failure)
        co_return AuthCredentials(*callback.failure);
    AuthCredentials credentials;
    credentials.success = true;
    credentials.code = callback.code;
    credentials.redirectUri = redirectUri.toString();
    credentials.clientId = clientId;
    co_return AuthCredentials(credentials);
}

QCoro::Task<AuthCredentials> runAppleLink()
{
    const QList<AppleSignIn::Scope> scopes{AppleSignIn::Scope::email, AppleSignIn::Scope::fullName};
    const AppleSignInResult answer = co_await AppleSignIn::current().requestCredential(scopes);
    using Outcome = AppleSignInResult::Outcome;
    switch (answer.outcome) {
    case Outcome::credential:
        if (!isNonEmpty(answer.identityToken))
            co_return credentialFailure(QStringLiteral("Failed to obtain Apple identity token"), appleLink);
        {
            AuthCredentials credentials;
            credentials.success = true;
            credentials.identityToken = answer.identityToken;
            credentials.code = answer.authorizationCode;
            co_return AuthCredentials(credentials);
        }
    case Outcome::authorizationError:
        if (answer.errorCode == AppleSignInResult::ErrorCode::canceled)
            co_return credentialFailure(QStringLiteral("Apple account selection cancelled"), appleLink);
        co_return credentialFailure(QStringLiteral("Apple credential error: ") + answer.message, appleLink);
    case Outcome::otherError:
        break;
    }
    co_return credentialFailure(QStringLiteral("Apple link error: ") + answer.message, appleLink);
}

std::optional<qint64> expiryOf(const QString &token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(parts.at(1).toLatin1(),
                                                        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(*decoded);
    if (utf8.hasError())
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonValue exp = document.object().value(QStringLiteral("exp"));
    if (!exp.isDouble())
        return std::nullopt;
    return static_cast<qint64>(exp.toDouble());
}

// The push-token deregistration, limited in time; its answer is of no interest.
QCoro::Task<void> deregisterPushToken(QString accessToken, QString deviceId, std::optional<QString> pushToken)
{
    QJsonObject body{{QStringLiteral("device_id"), deviceId}};
    if (isNonEmpty(pushToken))
        body.insert(QStringLiteral("token"), *pushToken);
    const Deferred<bool> ended;
    auto request = [](Deferred<bool> ended, QJsonObject body, QString accessToken) -> QCoro::Task<void> {
        const QString path = QStringLiteral("/api/v1/users/@me/push-token/deregister");
        const std::optional<QJsonValue> json = QJsonValue(body);
        const std::optional<QString> bearer = accessToken;
        co_await ApiClient::post(path, json, bearer);
        ended.resolve(true);
    };
    request(ended, body, accessToken);
    const AppTimer::Id limit = AppTimer::current().schedule(AuthService::deregisterLimitMs, [ended] { ended.resolve(false); });
    co_await ended;
    AppTimer::current().cancel(limit);
}

// Only the sign-in service's own refresh token is revoked there. The access token a session
// keeps is the backend's own (the sign-in service's token was exchanged for it), so it never
// goes to the sign-in service.
QCoro::Task<void> revokeRefreshToken(QString refreshToken)
{
    const QByteArray form = AuthorizeUrl::formEncode({
        {QStringLiteral("token"), refreshToken},
        {QStringLiteral("token_type_hint"), QStringLiteral("refresh_token")},
        {QStringLiteral("client_id"), AppSettings::signInClientId()},
    });
    const QUrl url = AuthHttp::signInServiceAddress(QStringLiteral("/o/revoke"));
    const AuthHttpResult answer = co_await AuthHttp::postForm(url, form, AuthHttp::revocationLimits);
    if (!answer.answered() || answer.statusCode != 200)
        authLog(QStringLiteral("Token revocation did not complete"));
}

QCoro::Task<void> runRevocation(std::optional<QString> accessToken, std::optional<QString> refreshValue)
{
    try {
        if (!accessToken)
            accessToken = co_await StorageService::getAccessToken();
        if (!isNonEmpty(accessToken))
            co_return;
        if (!refreshValue)
            refreshValue = co_await StorageService::getRefreshToken();
        // A marker ("__google__", "__demra__", ...) is no token: nothing to revoke there.
        if (!isRealRefreshToken(refreshValue))
            co_return;
        const QString refresh = *refreshValue;
        co_await revokeRefreshToken(refresh);
    } catch (...) {
        authLog(QStringLiteral("Token revocation failed"));
    }
}

QCoro::Task<void> signOutInBackground(Deferred<bool> done, std::optional<QString> accessToken,
                                      std::optional<QString> refreshValue, QString deviceId, std::optional<QString> pushToken)
{
    // Deregistration first, signed with the old access token, while the session is whole.
    if (isNonEmpty(accessToken)) {
        const QString access = *accessToken;
        co_await deregisterPushToken(access, deviceId, pushToken);
    }
    co_await runRevocation(accessToken, refreshValue);
    done.resolve(true);
}

} // namespace

AuthService::AuthService() : m_state(std::make_shared<State>())
{
    m_state->backgroundWork.resolve(true);
}

AuthService::~AuthService() = default;

QCoro::Task<bool> AuthService::hasSession()
{
    const std::optional<QString> token = co_await StorageService::getAccessToken();
    co_return isNonEmpty(token);
}

QCoro::Task<AuthResult> AuthService::startLogin()
{
    const StatePtr s = m_state;
    try {
        const AuthResult result = co_await runDemraLogin(s);
        co_return AuthResult(result);
    } catch (const std::exception &e) {
        closeLoopbackServer(*s);
        co_return signInFailure(QStringLiteral("Login error: ") + QString::fromUtf8(e.what()));
    }
}

void AuthService::cancelLogin()
{
    State &s = *m_state;
    ++s.signInGeneration;
    if (s.pendingSignIn && !s.pendingSignIn->isResolved()) {
        authLog(QStringLiteral("Sign-in cancelled"));
        const Deferred<AuthResult> slot = *s.pendingSignIn;
        slot.resolve(AuthResult::failed(QStringLiteral("Login cancelled")));
    }
    closeLoopbackServer(s);
    s.pendingSignIn.reset();
}

QCoro::Task<AuthCredentials> AuthService::obtainDemraCredentials()
{
    const StatePtr s = m_state;
    try {
        const AuthCredentials credentials = co_await runDemraLink(s);
        co_return AuthCredentials(credentials);
    } catch (const std::exception &e) {
        co_return credentialFailure(QStringLiteral("Demra link error: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<AuthResult> AuthService::startGoogleLogin()
{
    const StatePtr s = m_state;
    try {
        const AuthResult result = co_await runGoogleLogin(s);
        co_return AuthResult(result);
    } catch (const std::exception &e) {
        closeLoopbackServer(*s);
        co_return signInFailure(QStringLiteral("Google login error: ") + QString::fromUtf8(e.what()), googleSignIn);
    }
}

QCoro::Task<AuthCredentials> AuthService::obtainGoogleCredentials()
{
    const StatePtr s = m_state;
    try {
        const AuthCredentials credentials = co_await runGoogleLink(s);
        co_return AuthCredentials(credentials);
    } catch (const std::exception &e) {
        co_return credentialFailure(QStringLiteral("Google link error: ") + QString::fromUtf8(e.what()), googleLink);
    }
}

QCoro::Task<AuthCredentials> AuthService::obtainAppleCredentials()
{
    try {
        const AuthCredentials credentials = co_await runAppleLink();
        co_return AuthCredentials(credentials);
    } catch (const std::exception &e) {
        co_return credentialFailure(QStringLiteral("Apple link error: ") + QString::fromUtf8(e.what()), appleLink);
    }
}

QCoro::Task<bool> AuthService::refreshToken()
{
    const StatePtr s = m_state;
    if (s->refreshInFlight) {
        const Deferred<bool> running = *s->refreshInFlight;
        const bool shared = co_await running;
        co_return bool(shared);
    }
    const Deferred<bool> attempt;
    s->refreshInFlight = attempt;
    bool refreshed = false;
    try {
        refreshed = co_await runRefresh(s);
    } catch (...) {
        authLog(QStringLiteral("refreshToken error: unexpected failure"));
    }
    if (s->refreshInFlight && *s->refreshInFlight == attempt)
        s->refreshInFlight.reset();
    attempt.resolve(refreshed);
    co_return bool(refreshed);
}

bool AuthService::lastRefreshFailedDueToAuth() const
{
    return m_state->lastRefreshFailedDueToAuth;
}

QCoro::Task<std::optional<QString>> AuthService::getRealtimeAccessToken()
{
    const std::optional<QString> token = co_await StorageService::getAccessToken();
    if (!isNonEmpty(token))
        co_return std::nullopt;
    const std::optional<qint64> expiry = expiryOf(*token);
    const qint64 nowSeconds = AppClock::nowMs() / 1000;
    if (!expiry || *expiry > nowSeconds + realtimeExpiryMarginSeconds)
        co_return std::optional<QString>(token);
    const bool refreshed = co_await refreshToken();
    if (refreshed) {
        const std::optional<QString> renewed = co_await StorageService::getAccessToken();
        co_return std::optional<QString>(renewed);
    }
    if (m_state->lastRefreshFailedDueToAuth)
        co_return std::nullopt;
    co_return std::optional<QString>(token);
}

QCoro::Task<void> AuthService::logout()
{
    const StatePtr s = m_state;
    const QString deviceId = co_await StorageService::getDeviceId();
    std::optional<QString> pushToken;
    if (s->pushTokenSource)
        pushToken = s->pushTokenSource();
    const std::optional<QString> accessToken = co_await StorageService::getAccessToken();
    const std::optional<QString> refreshValue = co_await StorageService::getRefreshToken();
    co_await StorageService::clearAll();
    authLog(QStringLiteral("Signed out; the session's secure keys are deleted"));

    const Deferred<bool> done;
    s->backgroundWork = done;
    // An empty access token is no session: nothing to deregister or revoke.
    const std::optional<QString> access = isNonEmpty(accessToken) ? accessToken : std::optional<QString>(QString());
    signOutInBackground(done, access, refreshValue, deviceId, pushToken);
}

QCoro::Task<void> AuthService::revokeTokens(std::optional<QString> accessToken, std::optional<QString> refreshValue)
{
    co_await runRevocation(accessToken, refreshValue);
}

Deferred<bool> AuthService::backgroundWork() const
{
    return m_state->backgroundWork;
}

void AuthService::setPushTokenSource(std::function<std::optional<QString>()> source)
{
    m_state->pushTokenSource = std::move(source);
}

void AuthService::setBringWindowToFront(std::function<void()> bringToFront)
{
    m_state->bringWindowToFront = std::move(bringToFront);
}
