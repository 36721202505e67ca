#pragma once

class DevRouter;
class ReleaseFeed;
class RequestLog;
class SocketServer;
struct DevContext;

// The control API under /__test__/, installed only in test mode: arm faults, release held
// answers, read the request log, expire credentials, drive the socket, replace the feed.
namespace TestControlRoutes {
void install(DevRouter &router, DevContext &context, RequestLog &log, SocketServer &socket, ReleaseFeed &feed);
}
