#pragma once

class DevRouter;
struct DevContext;

// The backend's sign-in side: /api/v1/auth/demra and /google turn a provider's credential into
// a backend session token, /api/v1/auth/refresh renews it, /api/v1/ws-ticket hands out a
// single-use socket ticket.
namespace AuthRoutes {
void install(DevRouter &router, DevContext &context);
}
