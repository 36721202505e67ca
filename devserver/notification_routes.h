#pragma once

class DevRouter;
class SocketServer;
struct DevContext;

// The signed-in user's inbox of platform notices and this device's delivery settings:
// GET, DELETE /api/v1/notifications, POST /api/v1/notifications/read, POST
// /api/v1/users/@me/device-settings and /push-token. Reads and clears reach the user's other
// connections as SYSTEM_NOTIFICATION_READ. In test mode, POST /__test__/notifications/push adds a
// notice and pushes it over the socket as SYSTEM_NOTIFICATION.
namespace NotificationRoutes {
void install(DevRouter &router, DevContext &context, SocketServer &socket, bool testMode);
}
