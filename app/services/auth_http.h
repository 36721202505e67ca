#pragma once

#include "korvel_app_export.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <optional>

// The outcome of one direct exchange of the sign-in service: an answer (any status) or a
// failure without one. `error` never carries the address, a header or a body.
struct KORVEL_APP_EXPORT AuthHttpResult {
    enum class Failure {
        none,
        timeout,
        network, // refused, reset, unreachable, name look-up, TLS
        http,    // protocol failure of the HTTP layer, or an answer above the size cap
    };

    Failure failure = Failure::none;
    QString error;
    int statusCode = 0;
    QByteArray body;

    bool answered() const { return failure == Failure::none; }
    // The body as strict UTF-8 JSON holding an object; none for anything else.
    std::optional<QJsonObject> jsonObject() const;
};

// The sign-in service's own HTTP exchanges (sign-in, refresh, revocation), which do not go
// through the REST client: a fresh connection each time, closed at the end in every outcome,
// no redirects followed (a token request must not be re-sent elsewhere), and time limits taken
// through the AppTimer seam.
class KORVEL_APP_EXPORT AuthHttp {
public:
    struct Limits {
        int connectMs;
        int headMs; // sending the request and receiving the status and headers
        int bodyMs; // reading the whole body once the head is in
    };
    // Qt does not report when a plain HTTP/1 connection is up, so the connection limit and
    // the head limit run as one deadline for the status and headers.
    static constexpr Limits standardLimits{8000, 15000, 15000};
    static constexpr Limits revocationLimits{4000, 4000, 2000};
    // Token answers are a few kilobytes; a larger one fails as an HTTP failure with
    // "Request failed: the answer is larger than N bytes".
    static constexpr qint64 maxAnswerBytes = 256 * 1024;

    using Headers = QList<QPair<QByteArray, QByteArray>>;

    static QCoro::Task<AuthHttpResult> post(QUrl url, QByteArray contentType, QByteArray body, Headers headers, Limits limits);
    static QCoro::Task<AuthHttpResult> postJson(QUrl url, QJsonObject body, Headers headers = {}, Limits limits = standardLimits);
    static QCoro::Task<AuthHttpResult> postForm(QUrl url, QByteArray form, Limits limits = standardLimits);

    // A path below the sign-in service's address (its path prefix kept).
    static QUrl signInServiceAddress(const QString &path);
};
