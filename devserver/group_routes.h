#pragma once

struct DevContext;
class DevRouter;
class SampleStore;
class SocketServer;

// An academy's learning groups (read, and the picture changed by their managers) and the
// people in its voice rooms.
namespace GroupRoutes {
void install(DevRouter &router, DevContext &context, const SampleStore &store, SocketServer &socket);
}
