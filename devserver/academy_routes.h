#pragma once

class DevRouter;
class SampleStore;
class SocketServer;
struct DevContext;

// The signed-in user's academies and academy discovery, changeable: the joined list, create,
// join (409 when already a member), leave, the owner's edit and deletion (ACADEMY_UPDATE,
// ACADEMY_DELETE), discovery with "q", "category", "sort" and "limit" over the public academies
// of academies.json and discover.json, and the categories with their academy counts and the
// "x-total-public-academies" header. Joins and leaves are announced as MEMBER_JOIN and MEMBER_LEAVE.
namespace AcademyRoutes {
void install(DevRouter &router, DevContext &context, const SampleStore &store, SocketServer &socket);
}
