#include "profile_routes.h"

#include "dev_context.h"
#include "dev_json.h"
#include "dev_router.h"

void ProfileRoutes::install(DevRouter &router, DevContext &context, std::function<void(const QJsonObject &)> changed)
{
    using Status = QHttpServerResponder::StatusCode;
    router.get(QStringLiteral("/api/v1/users/@me"), [&context](const DevRequest &) { return DevJson::reply(context.profile.user()); });
    router.add(QHttpServerRequest::Method::Patch, QStringLiteral("/api/v1/users/@me"),
               [&context, changed = std::move(changed)](const DevRequest &r) {
                   const auto patch = DevJson::objectBody(r.http.body());
                   if (!patch)
                       return DevJson::error(Status::BadRequest, QStringLiteral("Invalid JSON body"));
                   const UserProfile::Change change = context.profile.apply(*patch, context.now());
                   if (!change.ok)
                       return DevJson::error(Status::BadRequest, change.error);
                   if (changed)
                       changed(change.changed);
                   return DevJson::reply(context.profile.user());
               });
    router.add(QHttpServerRequest::Method::Post, QStringLiteral("/api/v1/users/@me/push-token/deregister"), [](const DevRequest &r) {
        const auto body = DevJson::objectBody(r.http.body());
        if (!body || body->value(QStringLiteral("device_id")).toString().isEmpty())
            return DevJson::error(Status::BadRequest, QStringLiteral("device_id is required"));
        return DevJson::reply(QJsonObject{{QStringLiteral("ok"), true}});
    });
}
