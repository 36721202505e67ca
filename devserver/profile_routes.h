#pragma once

#include <QJsonObject>
#include <functional>

class DevRouter;
struct DevContext;

// The signed-in user's own profile: GET and PATCH /api/v1/users/@me, the push-token
// deregistration of sign-out, the username check, linking and unlinking of the Google, Apple
// and Demra accounts, and deleting or deactivating the account. A successful PATCH calls
// `changed` with the written fields.
namespace ProfileRoutes {
void install(DevRouter &router, DevContext &context, std::function<void(const QJsonObject &)> changed);
}
