#include "community_routes.h"

#include "dev_router.h"
#include "sample_store.h"

#include <QJsonDocument>

namespace {
QHttpServerResponse json(const QJsonValue &value)
{
    const QByteArray body = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                            : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return QHttpServerResponse(QByteArrayLiteral("application/json"), body);
}

QHttpServerResponse notFound()
{
    return QHttpServerResponse(QByteArrayLiteral("application/json"), QByteArrayLiteral("{\"error\":\"not_found\"}"),
                               QHttpServerResponder::StatusCode::NotFound);
}

// Messages are kept newest first; a page holds those older than `before`, at most `limit`.
QJsonArray messagePage(const QJsonArray &all, const QUrlQuery &query)
{
    bool limitOk = false;
    int limit = query.queryItemValue(QStringLiteral("limit")).toInt(&limitOk);
    if (!limitOk || limit <= 0)
        limit = 50;
    limit = std::min(limit, 100);
    const QString beforeText = query.queryItemValue(QStringLiteral("before"));
    const qint64 before = beforeText.isEmpty() ? 0 : beforeText.toLongLong();
    QJsonArray page;
    for (const QJsonValue &m : all) {
        if (before > 0 && m.toObject().value(QStringLiteral("id")).toInteger() >= before)
            continue;
        page.append(m);
        if (page.size() >= limit)
            break;
    }
    return page;
}
} // namespace

void CommunityRoutes::install(DevRouter &router, const SampleStore &store)
{
    router.get(QStringLiteral("/api/v1/academies/{id}/channels"), [&store](const DevRequest &r) {
        if (!store.object(QStringLiteral("channels")).contains(r.param(QStringLiteral("id"))))
            return notFound();
        return json(store.listFor(QStringLiteral("channels"), r.idParam(QStringLiteral("id"))));
    });
    router.get(QStringLiteral("/api/v1/channels/{id}/messages"), [&store](const DevRequest &r) {
        if (!store.object(QStringLiteral("messages")).contains(r.param(QStringLiteral("id"))))
            return notFound();
        return json(messagePage(store.listFor(QStringLiteral("messages"), r.idParam(QStringLiteral("id"))), r.query));
    });
}
