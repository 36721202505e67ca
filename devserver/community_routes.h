#pragma once

class DevRouter;
class SampleStore;

// Reads of the signed-in user's academies, channels, members, messages, friends and DMs.
namespace CommunityRoutes {
void install(DevRouter &router, const SampleStore &store);
}
