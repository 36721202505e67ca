#pragma once

#include "korvel_app_export.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <utility>

// Query parameters in the order they are written; a key appears once.
using ApiQueryParams = QList<std::pair<QString, QString>>;

// Builds the address of a REST path under the backend address (scheme, host, port and path
// prefix). A query carried by the path joins the explicit parameters, which win on the same key.
class KORVEL_APP_EXPORT ApiAddress {
public:
    static QUrl build(const QUrl &backend, const QString &path, const ApiQueryParams &queryParams = {});
    // On AppSettings::backendUrl().
    static QUrl build(const QString &path, const ApiQueryParams &queryParams = {});

    // The path part of a request path, with its leading "/" ("api/v1/x?y" gives "/api/v1/x").
    static QString requestPath(const QString &path);

    // "k=v&..." with keys and values percent-encoded as UTF-8 and a space written as "+".
    // QUrlQuery would leave "+" as it is, which a server reads as a space.
    static QString encodeQuery(const ApiQueryParams &params);
    // One path segment from outside text: every character but letters, digits, "-", ".", "_"
    // and "~" percent-encoded, so "/", "?" and "#" can never change which request is sent.
    static QString pathSegment(const QString &value);
    // Reads a form-encoded query ("+" and percent escapes decoded); later duplicates are ignored.
    static ApiQueryParams parseQuery(const QString &query);
};
