#pragma once

#include "korvel_app_export.h"
#include "services/realtime_credentials.h"

#include <functional>

// The session's socket credentials: the token from the session's realtime token provider and
// the ticket from POST /api/v1/ws-ticket through ApiClient (which signs it with the token).
class KORVEL_APP_EXPORT ApiRealtimeCredentials final : public RealtimeCredentials {
public:
    // The session's token provider (refreshes a token about to expire); none without a session.
    using TokenProvider = std::function<QCoro::Task<std::optional<QString>>()>;

    explicit ApiRealtimeCredentials(TokenProvider tokenProvider);

    QCoro::Task<std::optional<QString>> accessToken() override;
    QCoro::Task<SocketTicket> fetchTicket() override;

private:
    TokenProvider m_tokenProvider;
};
