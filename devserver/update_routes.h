#pragma once

class DevRouter;
class ReleaseFeed;

// GET /api/v1/app/version?platform=windows (the release feed) and
// GET /api/v1/files/releases/{name} (the installer bytes).
namespace UpdateRoutes {
void install(DevRouter &router, const ReleaseFeed &feed);
}
