#pragma once

#include <QCoroTask>

// What the REST client needs of the sign-in service: a token refresh after a 401, and whether
// the last refresh that failed was a refusal of the credentials (the session is over) rather
// than a network or server failure (the session may be kept).
class TokenRefresher {
public:
    virtual ~TokenRefresher() = default;

    // True when new tokens were obtained and stored; never throws.
    virtual QCoro::Task<bool> refreshToken() = 0;
    virtual bool lastRefreshFailedDueToAuth() const = 0;
};
