#include "dev_router.h"

#include <QUrl>

void DevRouter::add(QHttpServerRequest::Method method, const QString &pattern, Handler handler)
{
    m_routes.push_back({method, pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts), std::move(handler)});
}

std::optional<QHash<QString, QString>> DevRouter::match(const QStringList &pattern, const QStringList &path)
{
    if (pattern.size() != path.size())
        return std::nullopt;
    QHash<QString, QString> params;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QString &p = pattern[i];
        if (p.startsWith(QLatin1Char('{')) && p.endsWith(QLatin1Char('}')))
            params.insert(p.mid(1, p.size() - 2), path[i]);
        else if (p != path[i])
            return std::nullopt;
    }
    return params;
}

std::optional<QHttpServerResponse> DevRouter::dispatch(const QHttpServerRequest &request) const
{
    // Split before decoding: an encoded "/" (or "?") belongs to its segment.
    QStringList path;
    for (const QString &segment : request.url().path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts))
        path.append(QUrl::fromPercentEncoding(segment.toLatin1()));
    bool pathKnown = false;
    for (const Route &route : m_routes) {
        auto params = match(route.segments, path);
        if (!params)
            continue;
        pathKnown = true;
        if (route.method != request.method())
            continue;
        return route.handler(DevRequest{request, std::move(*params), QUrlQuery(request.url())});
    }
    if (pathKnown)
        return QHttpServerResponse(QHttpServerResponder::StatusCode::MethodNotAllowed);
    return std::nullopt;
}
