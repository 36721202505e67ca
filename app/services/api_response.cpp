#include "services/api_response.h"

#include "l10n/app_localizations.h"

#include <QJsonDocument>

namespace {

std::optional<QJsonValue> decodeJson(const QString &body)
{
    if (body.isEmpty())
        return std::nullopt;
    const QByteArray bytes = body.toUtf8();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::NoError)
        return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    // QJsonDocument reads only objects and arrays at the top; a bare value is read as the one
    // element of an array (a body like "1,2" gives two elements and stays undecodable).
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + bytes + ']', &error);
    if (error.error == QJsonParseError::NoError && wrapped.array().size() == 1)
        return wrapped.array().at(0);
    return std::nullopt;
}

} // namespace

ApiResponse::ApiResponse(int statusCode, QString body, std::optional<QString> error, std::optional<qint64> retryAfter,
                         QHash<QString, QString> headers, bool fromCache)
    : m_statusCode(statusCode),
      m_body(std::move(body)),
      m_error(std::move(error)),
      m_retryAfter(retryAfter),
      m_headers(std::move(headers)),
      m_fromCache(fromCache),
      m_decoded(std::make_shared<Decoded>())
{
}

ApiResponse ApiResponse::offline()
{
    return ApiResponse(0, QString(), offlineError);
}

ApiResponse ApiResponse::failure(QString error)
{
    return ApiResponse(0, QString(), std::move(error));
}

const std::optional<QJsonValue> &ApiResponse::decodeOnce() const
{
    if (!m_decoded->attempted) {
        m_decoded->attempted = true;
        m_decoded->value = decodeJson(m_body);
    }
    return m_decoded->value;
}

QJsonObject ApiResponse::json() const
{
    const std::optional<QJsonValue> &value = decodeOnce();
    if (!value)
        return {};
    if (value->isObject())
        return value->toObject();
    return QJsonObject{{QStringLiteral("data"), *value}};
}

QJsonArray ApiResponse::jsonList() const
{
    const std::optional<QJsonValue> &value = decodeOnce();
    return value && value->isArray() ? value->toArray() : QJsonArray();
}

std::optional<QString> ApiResponse::header(const QString &name) const
{
    const auto it = m_headers.constFind(name.toLower());
    if (it == m_headers.constEnd())
        return std::nullopt;
    return *it;
}

bool ApiResponse::isConnectivityOrTransientError() const
{
    if (m_statusCode == 0 || m_error == offlineError)
        return true;
    return m_statusCode == 408 || m_statusCode == 502 || m_statusCode == 503 || m_statusCode == 504;
}

QString ApiResponse::errorMessage() const
{
    const AppLocalizations table = AppLocalizations::current();
    if (m_error == offlineError)
        return table.offlineActionUnavailable();

    const std::optional<QString> text = m_error ? m_error : serverErrorText();
    return table.apiFailure(text.value_or(QString()), m_statusCode, m_retryAfter);
}

std::optional<QString> ApiResponse::serverErrorText() const
{
    if (m_error)
        return std::nullopt;
    const QJsonObject body = json();
    // "message" is read only when "error" is missing or null: an "error" of another kind
    // means the server gave no usable text.
    QJsonValue serverText = body.value(QStringLiteral("error"));
    if (serverText.isUndefined() || serverText.isNull())
        serverText = body.value(QStringLiteral("message"));
    if (serverText.isString())
        return serverText.toString();
    return std::nullopt;
}
