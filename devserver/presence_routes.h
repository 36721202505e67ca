#pragma once

class DevRouter;
class SocketServer;

// Test mode only: another user (the second sample user by default) changes presence
// ("/__test__/community/presence": PRESENCE_UPDATE, remembered for the next READY) or profile
// ("/__test__/community/user-update": USER_UPDATE with the body's fields).
namespace PresenceRoutes {
void install(DevRouter &router, SocketServer &socket, bool testMode);
}
