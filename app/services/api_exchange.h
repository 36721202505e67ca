#pragma once

#include "korvel_app_export.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QNetworkRequest>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

class QNetworkAccessManager;

// The outcome of one HTTP exchange: an answer (any status) or a failure without answer.
struct ApiExchangeResult {
    enum class Failure {
        none,
        timeout, // no status and headers in time, the body stalled, or the whole exchange ran too long
        network, // refused, reset, unreachable, name look-up
        tls,
        http, // protocol failure of the HTTP layer
        tooLarge, // the answer passed the size cap; statusCode still tells what the server said
        other, // e.g. a body that is not UTF-8: never retried
    };

    Failure failure = Failure::none;
    // The envelope's error text of a failure, with its fixed prefix.
    QString error;
    int statusCode = 0;
    QString body;
    std::optional<qint64> retryAfter;
    QHash<QString, QString> headers;

    bool answered() const { return failure == Failure::none; }
    // A failure that a transient retry may repeat: the same answer would be too large again.
    bool retryable() const { return failure != Failure::none && failure != Failure::other && failure != Failure::tooLarge; }
};

// How much of an answer one exchange takes, and how long the whole exchange may run besides
// its idle limits.
struct ApiExchangeLimits {
    // Far above any page or list the backend sends, and small enough that decoding the
    // largest answer (bytes, text and JSON tree) stays around a hundred megabytes.
    static constexpr qint64 defaultMaxResponseBytes = 16 * 1024 * 1024;
    // Four times the limit for the head: room for a large answer on a slow line, while a
    // server that trickles bytes to dodge the idle limit cannot hold a call for ever.
    static constexpr int defaultDeadlineMs = 120000;

    qint64 maxResponseBytes = defaultMaxResponseBytes;
    int deadlineMs = defaultDeadlineMs;
};

// One request on a connection pool, with the client's time limits taken through the AppTimer
// seam: 30 s for the status and headers (connecting included: Qt 6.4 does not tell when a
// plain HTTP/1 request has left), 30 s of silence while the body arrives, and the overall
// deadline of the limits. The body is read as it arrives and refused past the size cap.
// Never throws.
class KORVEL_APP_EXPORT ApiExchange {
public:
    static constexpr int answerTimeoutMs = 30000;
    static constexpr int bodyIdleTimeoutMs = 30000;
    static inline const QString timeoutError = QStringLiteral("Request timed out");

    // The pool is held until the exchange ends, so replacing it does not cut this exchange.
    static QCoro::Task<ApiExchangeResult> run(std::shared_ptr<QNetworkAccessManager> pool, QNetworkRequest request,
                                              QByteArray method, std::optional<QByteArray> body,
                                              ApiExchangeLimits limits = {});

    // The decoding of an answer, apart from the network.
    // "retry-after" as a plain decimal integer of seconds; none for a date or anything else.
    static std::optional<qint64> parseRetryAfter(const QString &value);
    // The body as strict UTF-8 text; none when it is not valid UTF-8.
    static std::optional<QString> decodeBody(const QByteArray &bytes);
    // Each header's name lower-cased with its first value.
    static QHash<QString, QString> headersOf(const QList<QPair<QByteArray, QByteArray>> &pairs);
};
