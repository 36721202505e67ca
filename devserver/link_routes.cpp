#include "link_routes.h"

#include "dev_router.h"
#include "sample_store.h"

#include <QJsonDocument>

void LinkRoutes::install(DevRouter &router, const SampleStore &store)
{
    router.get(QStringLiteral("/api/v1/academies/{id}"), [&store](const DevRequest &r) {
        const qint64 id = r.idParam(QStringLiteral("id"));
        for (const QJsonValue &academy : store.array(QStringLiteral("academies"))) {
            if (id > 0 && academy.toObject().value(QStringLiteral("id")).toInteger() == id)
                return QHttpServerResponse(QByteArrayLiteral("application/json"),
                                           QJsonDocument(academy.toObject()).toJson(QJsonDocument::Compact));
        }
        return QHttpServerResponse(QByteArrayLiteral("application/json"), QByteArrayLiteral("{\"error\":\"not_found\"}"),
                                   QHttpServerResponder::StatusCode::NotFound);
    });
}
