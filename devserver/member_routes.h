#pragma once

class DevRouter;
class SampleStore;
class SocketServer;
struct DevContext;

// The members of the sample academies, changeable: the list, a ban (PATCH with "is_banned")
// and a kick (DELETE). Ban and kick need the academy's owner or a role with the matching right,
// and never reach the owner. Changes are announced as MEMBER_UPDATE and MEMBER_LEAVE to the
// connections of the academy's members. In test mode "/__test__/community/member-join",
// "/__test__/community/member-update" and "/__test__/community/role-update" act for someone
// else, so MEMBER_JOIN, MEMBER_UPDATE and ROLE_UPDATE arrive as from the backend.
namespace MemberRoutes {
void install(DevRouter &router, DevContext &context, const SampleStore &store, SocketServer &socket, bool testMode);
}
