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

} // namespace

void CommunityRoutes::install(DevRouter &router, const SampleStore &store)
{
    router.get(QStringLiteral("/api/v1/academies/{id}/channels"), [&store](const DevRequest &r) {
        if (!store.object(QStringLiteral("channels")).contains(r.param(QStringLiteral("id"))))
            return notFound();
        return json(store.listFor(QStringLiteral("channels"), r.idParam(QStringLiteral("id"))));
    });
}
