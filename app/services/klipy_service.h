#pragma once

#include "korvel_app_export.h"
#include "models/klipy_gif.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

struct KORVEL_APP_EXPORT KlipyResponse {
    QList<KlipyGif> gifs;
    int currentPage = 1;
    bool hasNext = false;
};

// A page, or why there is none. `isRateLimited` tells the service's rate limit apart from
// every other failure (not configured, time-out, network, status, unreadable answer).
struct KORVEL_APP_EXPORT KlipyResult {
    std::optional<KlipyResponse> page;
    bool isRateLimited = false;
    // A short description for logs; never holds the key or an address.
    QString error;

    bool ok() const { return page.has_value(); }
    static KlipyResult failure(QString error, bool rateLimited = false) { return {std::nullopt, rateLimited, std::move(error)}; }
};

// The client of the outside GIF search service: search, trending and share registration, on
// a connection pool of its own (8 s limits, redirects not followed). Its address, key and
// media domain are settings (MediaSettings); the key is a path segment, so it never reaches
// a log line: only paths without it are logged.
class KORVEL_APP_EXPORT KlipyService {
public:
    static constexpr int timeoutMs = 8000;
    static constexpr int idleTimeoutMs = 15000;
    static constexpr int shareTimeoutMs = 4000;
    static constexpr int defaultRetryAfterSeconds = 30;
    static constexpr qint64 maxAnswerBytes = 4 * 1024 * 1024;
    static inline const QByteArray userAgent = QByteArrayLiteral("Korvel/0.1");

    static bool isConfigured();
    static QCoro::Task<KlipyResult> search(QString query, int page, int perPage = 24, std::optional<QString> locale = std::nullopt);
    static QCoro::Task<KlipyResult> getTrending(int page, int perPage = 24, std::optional<QString> locale = std::nullopt);
    // Fire and forget; nothing is reported.
    static void registerShare(const QString &slug, const QString &query);

    // Request building and answer reading, public for tests.
    static int clampPage(int page) { return std::clamp(page, 1, 10000); }
    static int clampPerPage(int perPage) { return std::clamp(perPage, 1, 50); }
    static QUrl searchUrl(const QString &trimmedQuery, int page, int perPage, const std::optional<QString> &locale);
    static QUrl trendingUrl(int page, int perPage, const std::optional<QString> &locale);
    static QUrl shareUrl(const QString &slug);
    // Seconds of a "retry-after" header: a whole number held to 1..3600, else 30.
    static int retryAfterSeconds(const std::optional<QString> &header);
    static KlipyResult parseResponse(const QJsonObject &json, int page, int perPage, const std::optional<QString> &query);

    // The local time before which no search or trending request is sent (tests).
    static std::optional<QDateTime> rateLimitedUntil();
    static void resetForTests();
};
