#pragma once

class DevRouter;
class SampleStore;
class SocketServer;
struct DevContext;

// Categories and channels of the sample academies, changeable: create, update and delete
// categories, update and delete channels, save the order of categories and of a category's
// channels. Each change is announced on the socket as the backend does. In test mode
// "/__test__/community/token" hands out a session token for any user (so a test acts as that
// user) and "/__test__/community/reorder" makes the order requests answer 404 or 405, as a
// backend without them does.
namespace ChannelRoutes {
void install(DevRouter &router, DevContext &context, const SampleStore &store, SocketServer &socket, bool testMode);
}
