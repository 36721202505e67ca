#pragma once

class DevRouter;
class SampleStore;
class SocketServer;
struct DevContext;

// The signed-in user's friendships from friends.json, changeable: the list, a request by
// username, accept (by the addressee), reject (either side of a request) and remove (a
// friendship), announced as FRIEND_REQUEST, FRIEND_ACCEPT and FRIEND_REMOVE. In test mode
// "/__test__/community/friend-request" has another user (the second sample user unless
// "user_id" says) send the signed-in user a request.
namespace FriendRoutes {
void install(DevRouter &router, DevContext &context, const SampleStore &store, SocketServer &socket, bool testMode);
}
