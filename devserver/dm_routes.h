#pragma once

class DevRouter;
class SampleStore;
class SocketServer;
struct DevContext;

// The signed-in user's direct conversations, changeable: the conversation list (newest first,
// with unread counts), each conversation's messages in pages (newest first, "before" and
// "limit"), send, edit, delete and reactions. Every change reaches the user's socket as
// DM_CREATE, MESSAGE_UPDATE or MESSAGE_DELETE without a channel. In test mode
// "/__test__/community/dm" sends the user a direct message as another user (by default
// 1200000000000000002), "/__test__/community/dm-typing" sends that user's typing signal and
// "/__test__/community/dm-junk" makes the next conversation list carry malformed elements.
namespace DmRoutes {
void install(DevRouter &router, DevContext &context, const SampleStore &store, SocketServer &socket, bool testMode);
}
