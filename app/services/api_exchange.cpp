#include "services/api_exchange.h"

#include "services/bounded_reply_body.h"
#include "services/in_flight_requests.h"
#include "services/transport_failure.h"

#include "utils/app_timer.h"
#include "utils/deferred.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>

namespace {

using Failure = ApiExchangeResult::Failure;

QNetworkReply *open(QNetworkAccessManager &pool, const QNetworkRequest &request, const QByteArray &method,
                    const std::optional<QByteArray> &body)
{
    if (method == "GET" && !body)
        return pool.get(request);
    if (method == "POST")
        return pool.post(request, body.value_or(QByteArray()));
    if (method == "PUT")
        return pool.put(request, body.value_or(QByteArray()));
    if (method == "DELETE" && !body)
        return pool.deleteResource(request);
    if (method == "HEAD" && !body)
        return pool.head(request);
    return pool.sendCustomRequest(request, method, body.value_or(QByteArray()));
}

// The transport failure in this client's terms.
std::optional<std::pair<Failure, QString>> transportFailure(const QNetworkReply &reply)
{
    const std::optional<TransportFailure> failure = TransportFailure::of(reply);
    if (!failure)
        return std::nullopt;
    switch (failure->kind) {
    case TransportFailure::Kind::network:
        return std::pair{Failure::network, failure->text};
    case TransportFailure::Kind::tls:
        return std::pair{Failure::tls, failure->text};
    case TransportFailure::Kind::http:
        return std::pair{Failure::http, failure->text};
    case TransportFailure::Kind::cancelled:
        break;
    }
    return std::pair{Failure::other, QStringLiteral("Request failed: ") + failure->text};
}

} // namespace

std::optional<qint64> ApiExchange::parseRetryAfter(const QString &value)
{
    bool ok = false;
    const qint64 seconds = value.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(seconds) : std::nullopt;
}

std::optional<QString> ApiExchange::decodeBody(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QHash<QString, QString> ApiExchange::headersOf(const QList<QPair<QByteArray, QByteArray>> &pairs)
{
    QHash<QString, QString> headers;
    for (const auto &[name, value] : pairs) {
        const QString key = QString::fromLatin1(name).toLower();
        if (!headers.contains(key))
            headers.insert(key, QString::fromLatin1(value));
    }
    return headers;
}

QCoro::Task<ApiExchangeResult> ApiExchange::run(std::shared_ptr<QNetworkAccessManager> pool, QNetworkRequest request,
                                               QByteArray method, std::optional<QByteArray> body, ApiExchangeLimits limits)
{
    const InFlightRequests::Scope inFlight;
    AppTimer &timer = AppTimer::current();
    QNetworkReply *reply = open(*pool, request, method, body);
    BoundedReplyBody received(limits.maxResponseBytes);
    BoundedReplyBody::limitReadBuffer(*reply);
    const QString tooLarge = BoundedReplyBody::tooLargeError(QStringLiteral("Request failed: "), received.maxBytes());

    Deferred<bool> finished;
    std::optional<std::pair<Failure, QString>> expired;
    AppTimer::Id silenceTimer = 0;
    AppTimer::Id deadlineTimer = 0;
    const auto cancel = [&timer](AppTimer::Id &id) {
        if (id != 0)
            timer.cancel(id);
        id = 0;
    };
    const auto expire = [&](Failure kind, QString text) {
        if (finished.isResolved() || expired)
            return;
        expired = std::pair{kind, std::move(text)};
        reply->abort(); // emits finished
    };
    // From the reply's own signals: aborted once they have returned, so the exchange never
    // ends inside them. Nothing more is read meanwhile.
    const auto refuseTooLarge = [&] {
        if (finished.isResolved() || expired)
            return;
        expired = std::pair{Failure::tooLarge, tooLarge};
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    const auto armSilence = [&](int ms) {
        cancel(silenceTimer);
        silenceTimer = timer.schedule(ms, [&] {
            silenceTimer = 0;
            expire(Failure::timeout, timeoutError);
        });
    };
    armSilence(answerTimeoutMs);
    deadlineTimer = timer.schedule(limits.deadlineMs, [&] {
        deadlineTimer = 0;
        expire(Failure::timeout, timeoutError);
    });

    {
        // Connections end with this scope, before the frame's locals go.
        QObject context;
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &context, [&] {
            armSilence(bodyIdleTimeoutMs);
            if (!received.acceptHead(*reply))
                refuseTooLarge();
        });
        QObject::connect(reply, &QNetworkReply::readyRead, &context, [&] {
            armSilence(bodyIdleTimeoutMs);
            if (!received.read(*reply))
                refuseTooLarge();
        });
        QObject::connect(reply, &QNetworkReply::finished, &context, [&] { finished.resolve(true); });
        co_await finished;
    }
    cancel(silenceTimer);
    cancel(deadlineTimer);
    reply->deleteLater();

    ApiExchangeResult result;
    if (!expired && !received.read(*reply)) // what came with the end
        expired = std::pair{Failure::tooLarge, tooLarge};
    if (!expired)
        expired = transportFailure(*reply);
    if (expired) {
        result.failure = expired->first;
        result.error = expired->second;
        if (result.failure == Failure::tooLarge)
            result.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        co_return result;
    }

    std::optional<QString> text = decodeBody(received.take());
    if (!text) {
        result.failure = Failure::other;
        result.error = QStringLiteral("Request failed: the response body is not valid UTF-8");
        co_return result;
    }
    result.body = std::move(*text);
    result.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.headers = headersOf(reply->rawHeaderPairs());
    if (const auto it = result.headers.constFind(QStringLiteral("retry-after")); it != result.headers.constEnd())
        result.retryAfter = parseRetryAfter(*it);
    co_return result;
}
