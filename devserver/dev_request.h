#pragma once

#include <QHash>
#include <QJsonDocument>
#include <QUrlQuery>

class QHttpServerRequest;

// What a route handler sees of a request: the captured path parameters and the request.
struct DevRequest {
    const QHttpServerRequest &http;
    QHash<QString, QString> params;
    QUrlQuery query;

    QString param(const QString &name) const { return params.value(name); }
    qint64 idParam(const QString &name) const { return params.value(name).toLongLong(); }
};
