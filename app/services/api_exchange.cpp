#include "services/api_exchange.h"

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

// Failures of the transport; HTTP statuses that Qt also reports as errors are answers.
std::optional<std::pair<Failure, QString>> transportFailure(const QNetworkReply &reply)
{
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError)
        return std::nullopt;
    const QString text = reply.errorString();
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        return std::pair{Failure::tls, QStringLiteral("TLS error: ") + text};
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolFailure:
        return std::pair{Failure::http, QStringLiteral("HTTP error: ") + text};
    case QNetworkReply::OperationCanceledError:
        return std::pair{Failure::other, QStringLiteral("Request failed: ") + text};
    default:
        break;
    }
    if (error < QNetworkReply::ContentAccessDenied) // connection and proxy errors
        return std::pair{Failure::network, QStringLiteral("Network error: ") + text};
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return std::pair{Failure::http, QStringLiteral("HTTP error: ") + text};
    return std::nullopt;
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
