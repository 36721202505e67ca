#pragma once

class DevRouter;
class SampleStore;

// The academy's channel list (messages, members, friends and DMs have routes of their own).
namespace CommunityRoutes {
void install(DevRouter &router, const SampleStore &store);
}
