#pragma once

#include "form_body.h"

#include <QHttpServerResponse>
#include <QUrl>
#include <utility>
#include <vector>

// A 302 to a validated redirect address with the given query parameters, each percent-encoded.
namespace OAuthRedirect {
inline QHttpServerResponse to(const QUrl &redirect, const std::vector<std::pair<QString, QString>> &params)
{
    QByteArray query;
    for (const auto &[name, value] : params) {
        if (value.isNull())
            continue;
        if (!query.isEmpty())
            query += '&';
        query += FormBody::encode(name) + '=' + FormBody::encode(value);
    }
    QUrl target = redirect;
    target.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    QHttpServerResponse response(QHttpServerResponder::StatusCode::Found);
    response.setHeader(QByteArrayLiteral("Location"), target.toEncoded());
    response.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
    return response;
}

inline QHttpServerResponse badRequestPage(const QString &reason)
{
    const QString html = QStringLiteral("<!doctype html><meta charset=\"utf-8\"><title>Sign-in error</title><p>%1</p>")
                             .arg(reason.toHtmlEscaped());
    return QHttpServerResponse(QByteArrayLiteral("text/html; charset=utf-8"), html.toUtf8(),
                               QHttpServerResponder::StatusCode::BadRequest);
}
} // namespace OAuthRedirect
