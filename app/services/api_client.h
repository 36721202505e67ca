#pragma once

#include "korvel_app_export.h"
#include "services/api_address.h"
#include "services/api_exchange.h"
#include "services/api_response.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ApiClientEvents;
class ApiReachability;
class QNetworkAccessManager;
class TokenRefresher;

struct ApiRequestOptions {
    // JSON-encoded as the request body; no body when none.
    std::optional<QJsonValue> body;
    ApiQueryParams queryParams;
    bool requiresAuth = true;
    // Signs with this token instead of the stored one (sign-out's last request).
    std::optional<QString> bearerTokenOverride;
    bool bypassOfflineGate = false;
    int maxTransientRetries = 2;
    // A larger answer fails with "Request failed: the answer is larger than N bytes".
    qint64 maxResponseBytes = ApiExchangeLimits::defaultMaxResponseBytes;
    // The whole exchange, answer included; each attempt has its own.
    int deadlineMs = ApiExchangeLimits::defaultDeadlineMs;
};

struct ApiGetOptions {
    ApiQueryParams queryParams;
    bool bypassOfflineGate = false;
    int maxTransientRetries = 2;
    qint64 maxResponseBytes = ApiExchangeLimits::defaultMaxResponseBytes;
    int deadlineMs = ApiExchangeLimits::defaultDeadlineMs;
};

// The one REST client of the application: every call to the backend's JSON interface goes
// through it, on one shared connection pool. A call never throws; it resolves to an
// ApiResponse. Around the exchange it adds the offline gate, answers from the offline cache
// for the cacheable reads, transient retries, one token refresh and repeat after a 401,
// reports to reachability and invalidation of cached reads after writes.
// Paths are given from the root ("/api/v1/friends") and may carry their own query.
class KORVEL_APP_EXPORT ApiClient {
public:
    static QCoro::Task<ApiResponse> get(QString path, ApiGetOptions options = {});
    static QCoro::Task<ApiResponse> post(QString path, std::optional<QJsonValue> body = std::nullopt,
                                         std::optional<QString> bearerTokenOverride = std::nullopt);
    static QCoro::Task<ApiResponse> put(QString path, std::optional<QJsonValue> body = std::nullopt);
    static QCoro::Task<ApiResponse> patch(QString path, QJsonObject body);
    // DELETE ("delete" is taken by the language).
    static QCoro::Task<ApiResponse> del(QString path, std::optional<QJsonValue> body = std::nullopt,
                                        ApiQueryParams queryParams = {});
    static QCoro::Task<ApiResponse> request(QString method, QString path, ApiRequestOptions options = {});

    // True when reachability allows online actions; otherwise tells offlineActionBlocked's
    // listeners and returns false. Stores call it before an action that must not start offline.
    static bool requireOnline();
    // Emits offlineActionBlocked(); lives for the process.
    static ApiClientEvents *events();

    // A fresh pool for the next requests; exchanges on the old one finish undisturbed.
    static void resetConnectionPool();
    // Once per process: a transport switch resets the pool. Later calls do nothing.
    static void initConnectivityHooks();

    // The sign-in service asked for a refresh after a 401; none: a 401 is returned as it is.
    static void setAuthService(std::shared_ptr<TokenRefresher> service);
    // Called, without waiting, when a refresh after a 401 was refused.
    static void setOnSessionExpired(std::function<void()> handler);
    // The reachability the client gates on and reports to; nullptr: ConnectivityService::instance().
    static void setReachability(std::shared_ptr<ApiReachability> reachability);

    // Shared with the upload operations (ApiUpload), which build their own requests.
    // The reachability set above (or the process-wide one).
    static ApiReachability &sharedReachability();
    // The one refresh after a 401, joined by every caller meeting a 401 while it runs. True:
    // repeat the request. A refused refresh calls the session-expired handler. False at once
    // without an auth service.
    static QCoro::Task<bool> refreshAfterUnauthorized();
    // The pool for one exchange; hand it back when the exchange ends.
    static std::shared_ptr<QNetworkAccessManager> leaseConnectionPool();
    static void returnConnectionPool(const std::shared_ptr<QNetworkAccessManager> &pool);

    // Connections left idle this long are closed.
    static constexpr int idleTimeoutMs = 30000;
};
