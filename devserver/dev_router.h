#pragma once

#include "dev_request.h"

#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <functional>
#include <optional>
#include <vector>

// The devserver's routing table: a method, a path pattern with "{name}" segments, a handler.
class DevRouter {
public:
    using Handler = std::function<QHttpServerResponse(const DevRequest &)>;

    void add(QHttpServerRequest::Method method, const QString &pattern, Handler handler);
    void get(const QString &pattern, Handler handler) { add(QHttpServerRequest::Method::Get, pattern, std::move(handler)); }

    // None when no route matches the path; 405 when one matches it with another method.
    std::optional<QHttpServerResponse> dispatch(const QHttpServerRequest &request) const;

private:
    struct Route {
        QHttpServerRequest::Method method;
        QStringList segments;
        Handler handler;
    };
    static std::optional<QHash<QString, QString>> match(const QStringList &pattern, const QStringList &path);

    std::vector<Route> m_routes;
};
