#include "services/api_exchange.h"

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

QCoro::Task<ApiExchangeResult> ApiExchange::run(std::shared_ptr<QNetworkAccessManager> pool, QNetworkRequest request,
                                               QByteArray method, std::optional<QByteArray> body)
{
    AppTimer &timer = AppTimer::current();
    QNetworkReply *reply = open(*pool, request, method, body);

    Deferred<bool> finished;
    std::optional<std::pair<Failure, QString>> expired;
    AppTimer::Id silenceTimer = 0;
    const auto cancel = [&timer](AppTimer::Id &id) {
        if (id != 0)
            timer.cancel(id);
        id = 0;
    };
    const auto expire = [&](Failure kind, QString text) {
        if (finished.isResolved())
            return;
        expired = std::pair{kind, std::move(text)};
        reply->abort(); // emits finished
    };
    const auto armSilence = [&](int ms) {
        cancel(silenceTimer);
        silenceTimer = timer.schedule(ms, [&] {
            silenceTimer = 0;
            expire(Failure::timeout, QStringLiteral("Request timed out"));
        });
    };
    armSilence(answerTimeoutMs);

    {
        // Connections end with this scope, before the frame's locals go.
        QObject context;
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &context, [&] { armSilence(bodyIdleTimeoutMs); });
        QObject::connect(reply, &QNetworkReply::readyRead, &context, [&] { armSilence(bodyIdleTimeoutMs); });
        QObject::connect(reply, &QNetworkReply::finished, &context, [&] { finished.resolve(true); });
        co_await finished;
    }
    cancel(silenceTimer);
    reply->deleteLater();

    ApiExchangeResult result;
    if (!expired)
        expired = transportFailure(*reply);
    if (expired) {
        result.failure = expired->first;
        result.error = expired->second;
        co_return result;
    }

    const QByteArray bytes = reply->readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    result.body = decoder.decode(bytes);
    if (decoder.hasError()) {
        result.body.clear();
        result.failure = Failure::other;
        result.error = QStringLiteral("Request failed: the response body is not valid UTF-8");
        co_return result;
    }
    result.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto &[name, value] : reply->rawHeaderPairs()) {
        const QString key = QString::fromLatin1(name).toLower();
        if (!result.headers.contains(key))
            result.headers.insert(key, QString::fromLatin1(value));
    }
    if (const auto it = result.headers.constFind(QStringLiteral("retry-after")); it != result.headers.constEnd())
        result.retryAfter = parseRetryAfter(*it);
    co_return result;
}
