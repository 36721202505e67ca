#pragma once

class DevRouter;
class SampleStore;

// What a link's target is fetched from before the client opens it: an academy, an event, a
// group (by id, with its invite, or by invite code alone) and a forum post, by id. The samples
// live here: event 1500000000000000001 in the second academy; group 1600000000000000001 open
// to all, group 1600000000000000002 seen only with its invite "Grp_Hidden"; forum post
// 1700000000000000001 in "homework-help".
namespace LinkRoutes {
void install(DevRouter &router, const SampleStore &store);
}
