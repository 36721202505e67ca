#pragma once

#include "korvel_app_export.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>
#include <optional>

// The envelope every REST call resolves to: the server's answer (any status, with its body),
// or a description of the local failure with status 0. Immutable; the body is decoded as JSON
// at most once, however often json() and jsonList() are read, also across copies.
class KORVEL_APP_EXPORT ApiResponse {
public:
    // The error of a request refused because the client is offline.
    static inline const QString offlineError = QStringLiteral("offline_action_unavailable");

    ApiResponse() : ApiResponse(0, QString()) {}
    ApiResponse(int statusCode, QString body, std::optional<QString> error = std::nullopt,
                std::optional<qint64> retryAfter = std::nullopt, QHash<QString, QString> headers = {},
                bool fromCache = false);

    // Status 0 with error "offline_action_unavailable"; nothing was sent.
    static ApiResponse offline();
    // Status 0: no answer came; error describes why.
    static ApiResponse failure(QString error);

    // 0 when no answer came; a cached answer reads 200.
    int statusCode() const { return m_statusCode; }
    const QString &body() const { return m_body; }
    // Only for local failures and the offline refusal, never for a server answer.
    const std::optional<QString> &error() const { return m_error; }
    // Seconds of the "retry-after" header when it holds a plain integer.
    std::optional<qint64> retryAfter() const { return m_retryAfter; }
    // Lower-cased names, the first value of each.
    const QHash<QString, QString> &headers() const { return m_headers; }
    bool fromCache() const { return m_fromCache; }
    // A 2xx answer.
    bool isSuccess() const { return isSuccessStatus(m_statusCode); }
    static bool isSuccessStatus(int status) { return status >= 200 && status < 300; }

    // The body when it is a JSON object; {} when empty or not JSON; any other JSON value
    // wrapped as {"data": value}.
    QJsonObject json() const;
    // The body when it is a JSON array, else [].
    QJsonArray jsonList() const;
    std::optional<QString> header(const QString &name) const;
    // The body decoded as JSON, any kind of value; none when it is empty or not JSON.
    const std::optional<QJsonValue> &decodedBody() const { return decodeOnce(); }

    // No answer, the offline refusal, or 408, 502, 503, 504.
    bool isConnectivityOrTransientError() const;
    // The localized sentence for a failed response, in the current language.
    QString errorMessage() const;
    // The server's own text of a failed answer: the body's "error" string, or its "message"
    // string when "error" is missing or null; none otherwise (also for the offline refusal).
    std::optional<QString> serverErrorText() const;

private:
    struct Decoded {
        bool attempted = false;
        std::optional<QJsonValue> value;
    };
    const std::optional<QJsonValue> &decodeOnce() const;

    int m_statusCode;
    QString m_body;
    std::optional<QString> m_error;
    std::optional<qint64> m_retryAfter;
    QHash<QString, QString> m_headers;
    bool m_fromCache;
    std::shared_ptr<Decoded> m_decoded;
};
