#include "services/api_client.h"

#include "services/api_client_events.h"
#include "services/api_exchange.h"
#include "services/api_reachability.h"
#include "services/api_routes.h"
#include "services/connectivity_reachability.h"
#include "services/offline_cache_service.h"
#include "services/storage_service.h"
#include "services/token_refresher.h"
#include "utils/app_timer.h"
#include "utils/deferred.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QTimer>

// GCC 12 destroys some temporaries inside co_await expressions twice (braced values,
// conditional expressions): arguments of awaited calls are named values here.

namespace {

// One request's arguments, including the two only the client itself sets.
struct Call {
    QByteArray method;
    QString path;
    ApiRequestOptions options;
    bool retried = false;
    int transientAttempt = 0;
};

// The result of the online exchange; `settled` when it came from a repeated request that
// already did its own caching.
struct Online {
    ApiResponse response;
    bool settled = false;
};

struct ApiClientState {
    std::shared_ptr<QNetworkAccessManager> pool;
    int inFlight = 0; // exchanges on the current pool
    QTimer *idleTimer = nullptr;
    std::shared_ptr<TokenRefresher> authService;
    std::function<void()> onSessionExpired;
    std::shared_ptr<ApiReachability> reachability;
    bool hooksInstalled = false;
    std::optional<Deferred<bool>> refresh;
    ApiClientEvents *events = nullptr;
};

ApiClientState &apiClientState()
{
    // Never destroyed: exchanges may still end while statics are torn down.
    static ApiClientState *s = new ApiClientState;
    return *s;
}

ApiReachability &reachability()
{
    ApiClientState &s = apiClientState();
    if (!s.reachability)
        s.reachability = std::make_shared<ConnectivityReachability>();
    return *s.reachability;
}

std::shared_ptr<QNetworkAccessManager> makePool()
{
    auto *manager = new QNetworkAccessManager;
    // The client keeps its own time limits; the bearer token must not follow a redirect to
    // another origin.
    manager->setTransferTimeout(0);
    manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    // Replies still running keep the manager through their own references.
    return std::shared_ptr<QNetworkAccessManager>(manager, [](QNetworkAccessManager *m) { m->deleteLater(); });
}

// The pool for a new exchange, kept by the caller until the exchange ends.
std::shared_ptr<QNetworkAccessManager> leasePool()
{
    ApiClientState &s = apiClientState();
    if (!s.pool)
        s.pool = makePool();
    if (s.idleTimer)
        s.idleTimer->stop();
    ++s.inFlight;
    return s.pool;
}

void returnPool(const std::shared_ptr<QNetworkAccessManager> &pool)
{
    ApiClientState &s = apiClientState();
    if (pool != s.pool || --s.inFlight > 0)
        return;
    if (!s.idleTimer) {
        s.idleTimer = new QTimer;
        s.idleTimer->setSingleShot(true);
        s.idleTimer->setInterval(ApiClient::idleTimeoutMs);
        QObject::connect(s.idleTimer, &QTimer::timeout, [] {
            ApiClientState &st = apiClientState();
            if (st.pool && st.inFlight == 0)
                st.pool->clearConnectionCache();
        });
    }
    s.idleTimer->start();
}

std::optional<QByteArray> encodeJson(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    if (value.isUndefined())
        return std::nullopt;
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

QCoro::Task<std::optional<QString>> currentAccount()
{
    std::optional<QString> id = co_await StorageService::getUserId();
    if (!id || id->isEmpty())
        co_return std::nullopt;
    co_return id;
}

// The cached answer of a cacheable read, while the account is still the signed-in one.
QCoro::Task<std::optional<ApiResponse>> snapshot(QString account, QUrl address)
{
    const std::optional<QString> signedIn = co_await currentAccount();
    if (signedIn != account)
        co_return std::nullopt;
    const std::optional<QString> body = co_await OfflineCacheService::getCachedResponse(account, address);
    if (!body)
        co_return std::nullopt;
    co_return ApiResponse(200, *body, std::nullopt, std::nullopt, {}, true);
}

// One refresh for every caller that meets a 401 while it runs.
QCoro::Task<bool> sharedRefresh(std::shared_ptr<TokenRefresher> service)
{
    ApiClientState &s = apiClientState();
    if (s.refresh)
        co_return co_await *s.refresh;
    const Deferred<bool> shared;
    s.refresh = shared;
    bool refreshed = false;
    try {
        refreshed = co_await service->refreshToken();
    } catch (...) {
        qDebug() << "[ApiClient] Token refresh failed unexpectedly";
    }
    if (s.refresh == shared)
        s.refresh.reset();
    shared.resolve(refreshed);
    co_return refreshed;
}

QCoro::Task<ApiResponse> send(Call call);

QCoro::Task<ApiResponse> retryTransient(Call call)
{
    co_await AppTimer::current().wait(ApiRoutes::transientDelayMs(call.options.maxTransientRetries, call.transientAttempt));
    ++call.transientAttempt;
    ApiResponse response = co_await send(std::move(call));
    co_return response;
}

QCoro::Task<Online> sendOnline(Call call, QUrl address)
{
    const bool retryAllowed = call.transientAttempt < call.options.maxTransientRetries
        && ApiRoutes::canTransientRetry(call.method, call.path);

    QNetworkRequest request(address);
    request.setRawHeader("Content-Type", "application/json; charset=utf-8");
    request.setRawHeader("Accept", "application/json");
    if (call.options.requiresAuth) {
        std::optional<QString> token = call.options.bearerTokenOverride;
        if (!token)
            token = co_await StorageService::getAccessToken();
        if (token && !token->isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    }

    std::optional<QByteArray> body;
    if (call.options.body) {
        body = encodeJson(*call.options.body);
        if (!body) {
            reachability().reportNetworkFailure();
            co_return Online{ApiResponse::failure(QStringLiteral("Request failed: the body cannot be encoded as JSON")), false};
        }
    }

    const std::shared_ptr<QNetworkAccessManager> pool = leasePool();
    ApiExchangeLimits limits;
    limits.maxResponseBytes = call.options.maxResponseBytes;
    limits.deadlineMs = call.options.deadlineMs;
    const ApiExchangeResult result = co_await ApiExchange::run(pool, request, call.method, body, limits);
    returnPool(pool);

    if (!result.answered()) {
        if (retryAllowed && result.retryable()) {
            ApiClient::resetConnectionPool();
            ApiResponse repeated = co_await retryTransient(std::move(call));
            co_return Online{std::move(repeated), true};
        }
        qDebug().noquote() << "[ApiClient] " + QString::fromLatin1(call.method) + ' ' + address.path() + " failed: " + result.error;
        // A refused oversized answer still came from a reachable server.
        if (result.failure == ApiExchangeResult::Failure::tooLarge)
            reachability().reportAnswer(result.statusCode);
        else
            reachability().reportNetworkFailure();
        co_return Online{ApiResponse::failure(result.error), false};
    }

    const int status = result.statusCode;
    if ((status == 502 || status == 503 || status == 504) && retryAllowed) {
        ApiResponse repeated = co_await retryTransient(std::move(call));
        co_return Online{std::move(repeated), true};
    }

    reachability().reportAnswer(status);

    // A request signed with a token its caller passed belongs to a session that caller already
    // ended (sign-out's last request): its 401 neither refreshes nor ends the current session.
    if (status == 401 && call.options.requiresAuth && !call.retried && !call.options.bearerTokenOverride) {
        if (const std::shared_ptr<TokenRefresher> service = apiClientState().authService) {
            const bool refreshed = co_await sharedRefresh(service);
            if (refreshed) {
                Call again = std::move(call);
                again.retried = true;
                again.transientAttempt = 0;
                again.options.bearerTokenOverride.reset();
                ApiResponse repeated = co_await send(std::move(again));
                co_return Online{std::move(repeated), true};
            }
            if (service->lastRefreshFailedDueToAuth()) {
                if (const std::function<void()> handler = apiClientState().onSessionExpired)
                    handler();
            }
        }
    }
    co_return Online{ApiResponse(status, result.body, std::nullopt, result.retryAfter, result.headers), false};
}

// prefix: the backend's path prefix, which the cached paths carry and the rules do not.
QCoro::Task<void> invalidateAfterMutation(QString account, QString path, QString prefix)
{
    const std::optional<ApiRoutes::PathRule> rule = ApiRoutes::invalidationAfterWrite(path);
    if (!rule)
        co_return;
    const ApiRoutes::PathRule underPrefix = [rule = *rule, prefix](const QString &cached) {
        return cached.startsWith(prefix) && rule(cached.mid(prefix.size()));
    };
    co_await OfflineCacheService::invalidateResponses(account, underPrefix);
}

QCoro::Task<ApiResponse> send(Call call)
{
    const QUrl address = ApiAddress::build(call.path, call.options.queryParams);
    // The rules are written for paths under the backend's own prefix; the cache keeps the full path.
    const QString path = ApiAddress::requestPath(call.path);
    const QString fullPath = address.path();
    call.method = call.method.toUpper();
    const bool safe = ApiRoutes::isSafeMethod(call.method);

    std::optional<QString> account;
    if (call.options.requiresAuth)
        account = co_await currentAccount();
    const bool cacheable = call.method == "GET" && account && ApiRoutes::isCacheableRead(path);

    if (!call.options.bypassOfflineGate && !reachability().canPerformOnlineAction() && !ApiRoutes::isRecoveryRequest(path)) {
        if (safe && cacheable) {
            const std::optional<ApiResponse> cached = co_await snapshot(*account, address);
            if (cached)
                co_return *cached;
        }
        co_return ApiResponse::offline();
    }

    Online online = co_await sendOnline(call, address);
    if (online.settled)
        co_return online.response;
    const ApiResponse &response = online.response;
    const int status = response.statusCode();

    // A sign-out or account switch during the request leaves the new account's cache alone.
    std::optional<QString> signedIn;
    if (account)
        signedIn = co_await currentAccount();
    if (account && signedIn == account) {
        if (cacheable && ApiResponse::isSuccessStatus(status) && !response.fromCache()) {
            // Only what parses as the read's JSON replaces the snapshot; anything else (an
            // error page, a cut-off body) reaches the caller but leaves the good snapshot.
            if (ApiRoutes::isCacheableAnswer(path, response))
                co_await OfflineCacheService::cacheResponse(*account, response.body(), address);
            else
                qDebug().noquote() << "[ApiClient] GET " + fullPath + ": the answer is not the expected JSON; the snapshot is kept";
        } else if (status == 401 || status == 403 || status == 404) {
            const ApiRoutes::PathRule samePath = [fullPath](const QString &cached) { return cached == fullPath; };
            co_await OfflineCacheService::invalidateResponses(*account, samePath);
        } else if (!safe && ApiResponse::isSuccessStatus(status)) {
            QString prefix;
            if (fullPath.endsWith(path))
                prefix = fullPath.chopped(path.size());
            co_await invalidateAfterMutation(*account, path, prefix);
        }
    }

    if (cacheable && (status == 0 || status >= 500)) {
        const std::optional<ApiResponse> cached = co_await snapshot(*account, address);
        if (cached)
            co_return *cached;
    }
    co_return response;
}

} // namespace

QCoro::Task<ApiResponse> ApiClient::get(QString path, ApiGetOptions options)
{
    ApiRequestOptions request;
    request.queryParams = std::move(options.queryParams);
    request.bypassOfflineGate = options.bypassOfflineGate;
    request.maxTransientRetries = options.maxTransientRetries;
    request.maxResponseBytes = options.maxResponseBytes;
    request.deadlineMs = options.deadlineMs;
    return ApiClient::request(QStringLiteral("GET"), std::move(path), std::move(request));
}

QCoro::Task<ApiResponse> ApiClient::post(QString path, std::optional<QJsonValue> body, std::optional<QString> bearerTokenOverride)
{
    ApiRequestOptions request;
    request.body = std::move(body);
    request.bearerTokenOverride = std::move(bearerTokenOverride);
    return ApiClient::request(QStringLiteral("POST"), std::move(path), std::move(request));
}

QCoro::Task<ApiResponse> ApiClient::put(QString path, std::optional<QJsonValue> body)
{
    ApiRequestOptions request;
    request.body = std::move(body);
    return ApiClient::request(QStringLiteral("PUT"), std::move(path), std::move(request));
}

QCoro::Task<ApiResponse> ApiClient::patch(QString path, QJsonObject body)
{
    ApiRequestOptions request;
    request.body = QJsonValue(std::move(body));
    return ApiClient::request(QStringLiteral("PATCH"), std::move(path), std::move(request));
}

QCoro::Task<ApiResponse> ApiClient::del(QString path, std::optional<QJsonValue> body, ApiQueryParams queryParams)
{
    ApiRequestOptions request;
    request.body = std::move(body);
    request.queryParams = std::move(queryParams);
    return ApiClient::request(QStringLiteral("DELETE"), std::move(path), std::move(request));
}

QCoro::Task<ApiResponse> ApiClient::request(QString method, QString path, ApiRequestOptions options)
{
    Call call;
    call.method = method.toUtf8();
    call.path = std::move(path);
    call.options = std::move(options);
    try {
        ApiResponse response = co_await send(std::move(call));
        co_return response;
    } catch (const std::exception &error) {
        reachability().reportNetworkFailure();
        co_return ApiResponse::failure(QStringLiteral("Request failed: ") + QString::fromUtf8(error.what()));
    }
}

bool ApiClient::requireOnline()
{
    if (reachability().canPerformOnlineAction())
        return true;
    emit events()->offlineActionBlocked();
    return false;
}

ApiClientEvents *ApiClient::events()
{
    ApiClientState &s = apiClientState();
    if (!s.events)
        s.events = new ApiClientEvents;
    return s.events;
}

void ApiClient::resetConnectionPool()
{
    ApiClientState &s = apiClientState();
    s.pool = makePool();
    s.inFlight = 0;
    if (s.idleTimer)
        s.idleTimer->stop();
}

void ApiClient::initConnectivityHooks()
{
    ApiClientState &s = apiClientState();
    if (s.hooksInstalled)
        return;
    s.hooksInstalled = true;
    reachability().registerOnTransportSwitched([] { ApiClient::resetConnectionPool(); });
}

void ApiClient::setAuthService(std::shared_ptr<TokenRefresher> service)
{
    apiClientState().authService = std::move(service);
}

void ApiClient::setOnSessionExpired(std::function<void()> handler)
{
    apiClientState().onSessionExpired = std::move(handler);
}

void ApiClient::setReachability(std::shared_ptr<ApiReachability> reachability)
{
    apiClientState().reachability = std::move(reachability);
}

ApiReachability &ApiClient::sharedReachability()
{
    return reachability();
}

QCoro::Task<bool> ApiClient::refreshAfterUnauthorized()
{
    const std::shared_ptr<TokenRefresher> service = apiClientState().authService;
    if (!service)
        co_return false;
    const bool refreshed = co_await sharedRefresh(service);
    if (refreshed)
        co_return true;
    if (service->lastRefreshFailedDueToAuth()) {
        if (const std::function<void()> handler = apiClientState().onSessionExpired)
            handler();
    }
    co_return false;
}

std::shared_ptr<QNetworkAccessManager> ApiClient::leaseConnectionPool()
{
    return leasePool();
}

void ApiClient::returnConnectionPool(const std::shared_ptr<QNetworkAccessManager> &pool)
{
    returnPool(pool);
}
