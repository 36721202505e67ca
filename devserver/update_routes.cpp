#include "update_routes.h"

#include "dev_json.h"
#include "dev_router.h"
#include "release_feed.h"

#include <QFile>

void UpdateRoutes::install(DevRouter &router, const ReleaseFeed &feed)
{
    using Status = QHttpServerResponder::StatusCode;
    router.get(QStringLiteral("/api/v1/app/version"), [&feed](const DevRequest &r) {
        if (r.query.queryItemValue(QStringLiteral("platform")) != QLatin1String("windows"))
            return DevJson::error(Status::NotFound, QStringLiteral("No release for this platform"));
        return DevJson::reply(feed.feed());
    });
    router.get(QStringLiteral("/api/v1/files/releases/{name}"), [&feed](const DevRequest &r) {
        QFile file(feed.installerPath(r.param(QStringLiteral("name"))));
        if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
            return DevJson::error(Status::NotFound, QStringLiteral("not_found"));
        return QHttpServerResponse(QByteArrayLiteral("application/octet-stream"), file.readAll());
    });
}
