#pragma once

class DevRouter;
class SampleStore;

// What a link's target is fetched from before the client opens it: one academy by id.
namespace LinkRoutes {
void install(DevRouter &router, const SampleStore &store);
}
