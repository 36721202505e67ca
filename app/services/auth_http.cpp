#include "services/auth_http.h"
#include "services/in_flight_requests.h"

#include "services/bounded_reply_body.h"
#include "utils/app_settings.h"
#include "utils/app_timer.h"
#include "utils/deferred.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <memory>

// GCC 12 destroys some temporaries inside co_await expressions twice: arguments of awaited
// calls are named values here.

namespace {

using AuthFailure = AuthHttpResult::Failure;

AuthFailure classify(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::TimeoutError:
        return AuthFailure::timeout;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
        return AuthFailure::http;
    default:
        return AuthFailure::network;
    }
}

QString describe(AuthFailure failure, QNetworkReply::NetworkError error)
{
    switch (failure) {
    case AuthFailure::timeout:
        return QStringLiteral("Request timed out");
    case AuthFailure::http:
        return QStringLiteral("HTTP protocol error");
    case AuthFailure::network:
        // The error's number only: Qt's own texts may quote the address.
        return QStringLiteral("Network error (socket error %1)").arg(int(error));
    case AuthFailure::none:
        break;
    }
    return QString();
}

} // namespace

std::optional<QJsonObject> AuthHttpResult::jsonObject() const
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(body);
    if (decoder.hasError())
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

QUrl AuthHttp::signInServiceAddress(const QString &path)
{
    QUrl url = AppSettings::signInServiceUrl().adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    QString prefix = url.path();
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    url.setPath(prefix + path);
    return url;
}

QCoro::Task<AuthHttpResult> AuthHttp::post(QUrl url, QByteArray contentType, QByteArray body, Headers headers, Limits limits)
{
    // A fresh manager per exchange: nothing of it is shared or kept afterwards.
    std::shared_ptr<QNetworkAccessManager> manager(new QNetworkAccessManager, [](QNetworkAccessManager *m) { m->deleteLater(); });
    manager->setTransferTimeout(0);
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    for (const auto &[name, value] : std::as_const(headers))
        request.setRawHeader(name, value);
    const InFlightRequests::Scope inFlight;
    QNetworkReply *reply = manager->post(request, body);
    const auto received = std::make_shared<BoundedReplyBody>(maxAnswerBytes);
    BoundedReplyBody::limitReadBuffer(*reply);

    AppTimer &timer = AppTimer::current();
    const Deferred<bool> done;
    auto timedOut = std::make_shared<bool>(false);
    auto deadline = std::make_shared<AppTimer::Id>(0);
    QPointer<QNetworkReply> guard(reply);
    const auto expire = [guard, timedOut] {
        *timedOut = true;
        if (guard)
            guard->abort();
    };
    // Aborted once the reply's own signal has returned; nothing more is read meanwhile.
    const auto refuse = [guard] {
        if (guard)
            QMetaObject::invokeMethod(guard, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    *deadline = timer.schedule(limits.connectMs + limits.headMs, expire);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&timer, deadline, expire, refuse, limits, received, guard] {
        timer.cancel(*deadline);
        *deadline = timer.schedule(limits.bodyMs, expire);
        if (guard && !received->acceptHead(*guard))
            refuse();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [refuse, received, guard] {
        if (guard && !received->read(*guard))
            refuse();
    });
    // Resumed from the event loop, never inside the reply's own signal.
    QObject::connect(reply, &QNetworkReply::finished, reply, [done] { done.resolve(true); }, Qt::QueuedConnection);
    co_await done;
    timer.cancel(*deadline);

    AuthHttpResult result;
    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool tooLarge = !received->read(*reply); // also takes what came with the end
    if (*timedOut) {
        result.failure = AuthFailure::timeout;
    } else if (tooLarge) {
        result.failure = AuthFailure::http;
        result.error = BoundedReplyBody::tooLargeError(QStringLiteral("Request failed: "), maxAnswerBytes);
    } else if (status > 0 && (error == QNetworkReply::NoError || error > QNetworkReply::UnknownProxyError)) {
        // Statuses other than 2xx arrive as content or server errors: still an answer.
        result.statusCode = status;
        result.body = received->take();
    } else {
        result.failure = error == QNetworkReply::NoError ? AuthFailure::http : classify(error);
    }
    if (!result.answered() && result.error.isEmpty())
        result.error = describe(result.failure, error);
    reply->deleteLater();
    co_return result;
}

QCoro::Task<AuthHttpResult> AuthHttp::postJson(QUrl url, QJsonObject body, Headers headers, Limits limits)
{
    const QByteArray bytes = QJsonDocument(body).toJson(QJsonDocument::Compact);
    const QByteArray contentType = QByteArrayLiteral("application/json");
    AuthHttpResult result = co_await post(url, contentType, bytes, headers, limits);
    co_return AuthHttpResult(result);
}

QCoro::Task<AuthHttpResult> AuthHttp::postForm(QUrl url, QByteArray form, Limits limits)
{
    const QByteArray contentType = QByteArrayLiteral("application/x-www-form-urlencoded");
    const Headers none;
    AuthHttpResult result = co_await post(url, contentType, form, none, limits);
    co_return AuthHttpResult(result);
}
