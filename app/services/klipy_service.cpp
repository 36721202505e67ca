#include "services/klipy_service.h"

#include "services/bounded_reply_body.h"
#include "services/media_settings.h"
#include "utils/app_clock.h"
#include "utils/app_timer.h"
#include "utils/deferred.h"

#include <QDebug>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QStringDecoder>

namespace {

std::optional<QDateTime> &klipyRateLimitedUntil()
{
    static std::optional<QDateTime> until;
    return until;
}

QNetworkAccessManager &klipyClient()
{
    static QNetworkAccessManager *client = [] {
        auto *manager = new QNetworkAccessManager();
        manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        manager->setTransferTimeout(KlipyService::timeoutMs);
        return manager;
    }();
    return *client;
}

// The address with the key as one path segment below the service's address.
QUrl klipyAddress(const QString &tail, const QList<std::pair<QString, QString>> &query = {})
{
    QUrl base = MediaSettings::gifServiceUrl();
    QString path = base.path(QUrl::FullyEncoded);
    while (path.endsWith(u'/'))
        path.chop(1);
    const QString key = QString::fromLatin1(QUrl::toPercentEncoding(MediaSettings::gifServiceKey().trimmed()));
    base.setPath(path + u'/' + key + tail, QUrl::TolerantMode);
    QStringList pairs;
    for (const auto &[name, value] : query)
        pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(name)) + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    if (!pairs.isEmpty())
        base.setQuery(pairs.join(u'&'), QUrl::StrictMode);
    return base;
}

QList<std::pair<QString, QString>> klipyPagingQuery(int page, int perPage, const std::optional<QString> &locale)
{
    QList<std::pair<QString, QString>> query{{QStringLiteral("page"), QString::number(KlipyService::clampPage(page))},
                                              {QStringLiteral("per_page"), QString::number(KlipyService::clampPerPage(perPage))},
                                              {QStringLiteral("format_filter"), QStringLiteral("gif,webp,jpg")}};
    if (locale && !locale->isEmpty())
        query.append({QStringLiteral("locale"), *locale});
    return query;
}

// The answer's JSON object, or the failure.
struct KlipyJson {
    std::optional<QJsonObject> json;
    KlipyResult failure;
};

KlipyJson klipyFailed(QString error, bool rateLimited = false)
{
    return {std::nullopt, KlipyResult::failure(std::move(error), rateLimited)};
}

QCoro::Task<KlipyJson> klipyGetJson(QUrl url)
{
    if (!KlipyService::isConfigured())
        co_return klipyFailed(QStringLiteral("not configured"));
    if (const auto &until = klipyRateLimitedUntil(); until && AppClock::nowUtc() < *until)
        co_return klipyFailed(QStringLiteral("rate limited"), true);

    QNetworkRequest request(url);
    request.setRawHeader("accept", "application/json");
    request.setRawHeader("User-Agent", KlipyService::userAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = klipyClient().get(request);
    BoundedReplyBody body(KlipyService::maxAnswerBytes);
    BoundedReplyBody::limitReadBuffer(*reply);
    Deferred<bool> finished;
    AppTimer &timer = AppTimer::current();
    bool timedOut = false;
    const AppTimer::Id deadline = timer.schedule(KlipyService::timeoutMs * 2, [&] {
        if (!finished.isResolved()) {
            timedOut = true;
            reply->abort();
        }
    });
    {
        QObject context;
        body.follow(*reply, &context);
        QObject::connect(reply, &QNetworkReply::finished, &context, [&] { finished.resolve(true); });
        co_await finished;
    }
    timer.cancel(deadline);
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 429) {
        const QByteArray header = reply->rawHeader("retry-after");
        const int seconds = KlipyService::retryAfterSeconds(header.isNull() ? std::nullopt : std::optional(QString::fromLatin1(header)));
        klipyRateLimitedUntil() = AppClock::nowUtc().addSecs(seconds);
        co_return klipyFailed(QStringLiteral("rate limited"), true);
    }
    if (timedOut)
        co_return klipyFailed(QStringLiteral("timed out"));
    if (body.overflowed())
        co_return klipyFailed(QStringLiteral("answer too large"));
    if (status == 0)
        co_return klipyFailed(QStringLiteral("network error %1").arg(int(reply->error())));
    if (status < 200 || status >= 300)
        co_return klipyFailed(QStringLiteral("HTTP %1").arg(status));
    body.read(*reply);
    const QByteArray bytes = body.take();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        co_return klipyFailed(QStringLiteral("malformed UTF-8"));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        co_return klipyFailed(QStringLiteral("not a JSON object"));
    co_return KlipyJson{document.object(), {}};
}

} // namespace

bool KlipyService::isConfigured()
{
    return !MediaSettings::gifServiceKey().trimmed().isEmpty() && MediaSettings::gifServiceUrl().isValid()
        && !MediaSettings::gifServiceUrl().host().isEmpty();
}

QUrl KlipyService::searchUrl(const QString &trimmedQuery, int page, int perPage, const std::optional<QString> &locale)
{
    auto query = klipyPagingQuery(page, perPage, locale);
    query.prepend({QStringLiteral("q"), trimmedQuery});
    return klipyAddress(QStringLiteral("/gifs/search"), query);
}

QUrl KlipyService::trendingUrl(int page, int perPage, const std::optional<QString> &locale)
{
    return klipyAddress(QStringLiteral("/gifs/trending"), klipyPagingQuery(page, perPage, locale));
}

QUrl KlipyService::shareUrl(const QString &slug)
{
    return klipyAddress(QStringLiteral("/gifs/share/") + QString::fromLatin1(QUrl::toPercentEncoding(slug)));
}

int KlipyService::retryAfterSeconds(const std::optional<QString> &header)
{
    if (!header)
        return defaultRetryAfterSeconds;
    bool ok = false;
    const qint64 seconds = header->trimmed().toLongLong(&ok);
    if (!ok)
        return defaultRetryAfterSeconds;
    return int(std::clamp<qint64>(seconds, 1, 3600));
}

KlipyResult KlipyService::parseResponse(const QJsonObject &json, int page, int perPage, const std::optional<QString> &query)
{
    const QJsonValue data = json.value(QStringLiteral("data"));
    if (json.value(QStringLiteral("result")) != QJsonValue(true) || data.isUndefined() || data.isNull())
        return KlipyResult::failure(QStringLiteral("unsuccessful answer"));
    KlipyResponse response;
    response.currentPage = page;
    QJsonArray items;
    const auto readPage = [&](const QJsonObject &from) -> bool {
        const QJsonValue current = from.value(QStringLiteral("current_page"));
        if (!current.isUndefined()) {
            if (!current.isDouble())
                return false;
            response.currentPage = current.toInt();
        }
        return true;
    };
    const auto readHasNext = [&](const QJsonObject &from, bool fallback) -> bool {
        const QJsonValue next = from.value(QStringLiteral("has_next"));
        if (next.isUndefined()) {
            response.hasNext = fallback;
            return true;
        }
        if (!next.isBool())
            return false;
        response.hasNext = next.toBool();
        return true;
    };
    const auto perPageValid = [](const QJsonObject &from) {
        const QJsonValue value = from.value(QStringLiteral("per_page"));
        return value.isUndefined() || value.isDouble();
    };
    if (data.isObject()) {
        const QJsonObject inner = data.toObject();
        if (inner.value(QStringLiteral("data")).isArray())
            items = inner.value(QStringLiteral("data")).toArray();
        if (!readPage(inner) || !readHasNext(inner, false) || !perPageValid(inner))
            return KlipyResult::failure(QStringLiteral("malformed paging"));
    } else if (data.isArray()) {
        items = data.toArray();
        if (!readPage(json) || !readHasNext(json, items.size() >= perPage) || !perPageValid(json))
            return KlipyResult::failure(QStringLiteral("malformed paging"));
    } else {
        response.hasNext = false;
    }
    QSet<QString> seen;
    for (const QJsonValue &item : std::as_const(items)) {
        if (!item.isObject())
            continue;
        const KlipyGif gif = KlipyGif::fromJson(item.toObject(), query);
        if (gif.url.isEmpty() || seen.contains(gif.url))
            continue;
        seen.insert(gif.url);
        response.gifs.append(gif);
    }
    return {response, false, QString()};
}

QCoro::Task<KlipyResult> KlipyService::search(QString query, int page, int perPage, std::optional<QString> locale)
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty()) {
        const KlipyResult trending = co_await getTrending(page, perPage, locale);
        co_return trending;
    }
    const QUrl url = searchUrl(trimmed, page, perPage, locale);
    const KlipyJson answer = co_await klipyGetJson(url);
    if (!answer.json)
        co_return answer.failure;
    co_return parseResponse(*answer.json, page, perPage, trimmed);
}

QCoro::Task<KlipyResult> KlipyService::getTrending(int page, int perPage, std::optional<QString> locale)
{
    const QUrl url = trendingUrl(page, perPage, locale);
    const KlipyJson answer = co_await klipyGetJson(url);
    if (!answer.json)
        co_return answer.failure;
    co_return parseResponse(*answer.json, page, perPage, std::nullopt);
}

void KlipyService::registerShare(const QString &slug, const QString &query)
{
    if (!isConfigured() || slug.isEmpty())
        return;
    QNetworkRequest request(shareUrl(slug));
    request.setRawHeader("Content-Type", "application/json; charset=utf-8");
    request.setRawHeader("User-Agent", userAgent);
    request.setTransferTimeout(shareTimeoutMs);
    const QByteArray body = query.isEmpty() ? QByteArrayLiteral("{}")
                                            : QJsonDocument(QJsonObject{{QStringLiteral("q"), query}}).toJson(QJsonDocument::Compact);
    QNetworkReply *reply = klipyClient().post(request, body);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] { reply->skip(reply->bytesAvailable()); });
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

std::optional<QDateTime> KlipyService::rateLimitedUntil()
{
    return klipyRateLimitedUntil();
}

void KlipyService::resetForTests()
{
    klipyRateLimitedUntil().reset();
}
