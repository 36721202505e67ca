#pragma once

#include "korvel_app_export.h"
#include "services/auth_result.h"
#include "services/token_refresher.h"
#include "utils/deferred.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The client's sign-in service: the Demra browser sign-in (authorization code with PKCE, the
// redirect caught by a loopback listener), the Google browser sign-in (the backend redeems the
// code), account linking with Demra, Google and Apple, the session test, the single-flight
// token refresh the REST client and the socket share, the socket's token with its expiry
// check, and sign-out with push-token deregistration and token revocation. Token values live only in the secure
// store (StorageService); none of them, nor a code, verifier or state, is ever logged.
// Everything runs on the UI event loop. Work still running when the service is destroyed
// finishes on its own state and reports to nobody.
class KORVEL_APP_EXPORT AuthService final : public TokenRefresher {
public:
    static constexpr int loginTimeoutMs = 300000;
    static constexpr int linkTimeoutMs = 180000;
    static constexpr int loginCloseDelayMs = 2000;
    static constexpr int linkCloseDelayMs = 1000;
    static constexpr qint64 realtimeExpiryMarginSeconds = 30;
    static constexpr int deregisterLimitMs = 3000;

    AuthService();
    ~AuthService() override;
    AuthService(const AuthService &) = delete;
    AuthService &operator=(const AuthService &) = delete;

    // True when the stored access token is a non-empty string.
    QCoro::Task<bool> hasSession();

    // The Demra sign-in in the browser; the tokens are stored on success. Never fails.
    QCoro::Task<AuthResult> startLogin();
    // Ends the browser sign-in in progress with "Sign-in canceled"; an exchange under way
    // then stores nothing. Linking flows are not affected.
    void cancelLogin();
    // A Demra authorization for linking to the signed-in user; nothing is stored.
    QCoro::Task<AuthCredentials> obtainDemraCredentials();

    // The Google sign-in in the browser: the backend redeems the code for the session's token,
    // which is stored with the Google refresh marker. Never fails; cancelLogin() ends it too.
    QCoro::Task<AuthResult> startGoogleLogin();
    // A Google authorization code (with its redirect address and our client identifier) for
    // linking; the backend redeems it, nothing is stored here.
    QCoro::Task<AuthCredentials> obtainGoogleCredentials();
    // An Apple identity token and authorization code for linking, from the platform's Apple
    // sign-in (AppleSignIn::current()); nothing is stored.
    QCoro::Task<AuthCredentials> obtainAppleCredentials();

    // True when new tokens were obtained and stored. Concurrent calls share one attempt.
    QCoro::Task<bool> refreshToken() override;
    // After a refresh that returned false: true when the credentials were refused (400, 401
    // or 403 from a refresh endpoint) or there are none; false for a network failure, a server
    // error or a malformed answer, after which the session may be kept.
    bool lastRefreshFailedDueToAuth() const override;

    // The socket's token, refreshed first when it expires within 30 s; none without a session
    // or when the refresh was refused.
    QCoro::Task<std::optional<QString>> getRealtimeAccessToken();

    // Wipes the session's secure keys, then deregisters the push token and revokes the sign-in
    // service's refresh token in the background (backgroundWork() resolves when both have ended).
    QCoro::Task<void> logout();
    // Revokes a real Demra refresh token (never a "__" marker) at the sign-in service; the
    // access token, the backend's own, is never sent there, and an empty one means no session,
    // so nothing is sent. A missing argument is read from the store. Never fails. The backend
    // offers no route that ends its session: the wiped token is left to expire.
    QCoro::Task<void> revokeTokens(std::optional<QString> accessToken = std::nullopt,
                                   std::optional<QString> refreshValue = std::nullopt);
    // The background requests of the most recent sign-out.
    Deferred<bool> backgroundWork() const;

    // The device's current push token (none on this platform until push messaging exists).
    void setPushTokenSource(std::function<std::optional<QString>()> source);
    // Brings the application window to the front after the browser redirect.
    void setBringWindowToFront(std::function<void()> bringToFront);

    struct State;

private:
    std::shared_ptr<State> m_state;
};
