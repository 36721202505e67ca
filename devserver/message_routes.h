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
// Sends need the send right in the channel (and the attach right with files); a delete is the
// author's or a message manager's. "/__test__/community/hold" holds the next send, edit or
// delete answer until "/__test__/release". The channel ChannelFixture::kChannelId serves the
// long generated history.
namespace MessageRoutes {
void install(DevRouter &router, DevContext &context, const SampleStore &store, SocketServer &socket, bool testMode);
}
