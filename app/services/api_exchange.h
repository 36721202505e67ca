#pragma once

#include "korvel_app_export.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QNetworkRequest>
#include <QString>
#include <memory>
#include <optional>

class QNetworkAccessManager;

// The outcome of one HTTP exchange: an answer (any status) or a failure without answer.
struct ApiExchangeResult {
    enum class Failure {
        none,
        timeout, // no status and headers in time, or the body stalled
        network, // refused, reset, unreachable, name look-up
        tls,
        http, // protocol failure of the HTTP layer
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
    // A failure that a transient retry may repeat.
    bool retryable() const { return failure != Failure::none && failure != Failure::other; }
};

// One request on a connection pool, with the client's time limits taken through the AppTimer
// seam: 30 s for the status and headers (connecting included: Qt 6.4 does not tell when a
// plain HTTP/1 request has left), and 30 s of silence while the body arrives. Never throws.
class KORVEL_APP_EXPORT ApiExchange {
public:
    static constexpr int answerTimeoutMs = 30000;
    static constexpr int bodyIdleTimeoutMs = 30000;

    // The pool is held until the exchange ends, so replacing it does not cut this exchange.
    static QCoro::Task<ApiExchangeResult> run(std::shared_ptr<QNetworkAccessManager> pool, QNetworkRequest request,
                                              QByteArray method, std::optional<QByteArray> body);

    // "retry-after" as a plain decimal integer of seconds; none for a date or anything else.
    static std::optional<qint64> parseRetryAfter(const QString &value);
};
