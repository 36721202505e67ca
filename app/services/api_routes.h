#pragma once

#include "korvel_app_export.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class ApiResponse;

// The fixed rules the REST client applies by method and path: which reads are kept for
// offline use, which requests pass the offline gate, which are retried and how long to wait,
// and which cached reads a successful write makes stale.
class KORVEL_APP_EXPORT ApiRoutes {
public:
    using PathRule = std::function<bool(const QString &path)>;

    // GET, HEAD and OPTIONS.
    static bool isSafeMethod(const QByteArray &method);
    // Requests that must work offline to bring the session back: the socket ticket and sign-in.
    static bool isRecoveryRequest(const QString &path);
    static bool isCacheableRead(const QString &path);
    // Whether a successful answer of a cacheable read may replace its snapshot: a JSON media
    // type when the answer names one (application/json or a "+json" type), and a body that
    // is a JSON document of the kind the read returns (the event details an object, every
    // other read an array).
    static bool isCacheableAnswer(const QString &path, const ApiResponse &response);
    // "application/json" or any "type/subtype+json", parameters and case aside.
    static bool isJsonMediaType(const QString &contentType);
    // Safe methods, and the POST of the socket ticket (the path as the caller gave it).
    static bool canTransientRetry(const QByteArray &method, const QString &path);
    // The wait before the next attempt, after attempt failedAttempt (0 for the first) failed.
    static int transientDelayMs(int maxTransientRetries, int failedAttempt);
    // Which of the account's cached paths a successful write of writtenPath removes; none
    // when it removes nothing.
    static std::optional<PathRule> invalidationAfterWrite(const QString &writtenPath);
};
