#pragma once

class DevRouter;
struct DevContext;

// Google's authorization endpoint stand-in (/o/oauth2/v2/auth): approves the sample user and
// redirects to the loopback address with a code that /api/v1/auth/google redeems.
namespace GoogleStandIn {
void install(DevRouter &router, DevContext &context);
}
