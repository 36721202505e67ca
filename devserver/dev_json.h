#pragma once

#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Small helpers for the JSON answers of the routes.
namespace DevJson {
inline QHttpServerResponse reply(const QJsonObject &object,
                                 QHttpServerResponder::StatusCode status = QHttpServerResponder::StatusCode::Ok)
{
    return QHttpServerResponse(QByteArrayLiteral("application/json"), QJsonDocument(object).toJson(QJsonDocument::Compact),
                               status);
}

inline QHttpServerResponse reply(const QJsonArray &array,
                                 QHttpServerResponder::StatusCode status = QHttpServerResponder::StatusCode::Ok)
{
    return QHttpServerResponse(QByteArrayLiteral("application/json"), QJsonDocument(array).toJson(QJsonDocument::Compact),
                               status);
}

// The backend's error body: {"error": message}.
inline QHttpServerResponse error(QHttpServerResponder::StatusCode status, const QString &message)
{
    return reply(QJsonObject{{QStringLiteral("error"), message}}, status);
}

// The body as a JSON object; nullopt when it is not one.
inline std::optional<QJsonObject> objectBody(const QByteArray &body)
{
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}
} // namespace DevJson
