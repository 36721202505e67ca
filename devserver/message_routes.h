#pragma once

class DevRouter;
class SampleStore;
class SocketServer;
struct DevContext;

// Channel messages of the sample data, changeable: pages (newest first, "limit" and "before"),
// send, edit, delete and reactions (POST, and DELETE with a body and an "emoji" query). Every
// change is announced on the socket. In test mode "/__test__/community/as-user" posts a message
// as another user, "/__test__/community/typing" sends that user's typing signal and
// "/__test__/community/react" adds that user's reaction, so events come from someone else.
namespace MessageRoutes {
void install(DevRouter &router, DevContext &context, const SampleStore &store, SocketServer &socket, bool testMode);
}
