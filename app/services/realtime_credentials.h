#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// The outcome of asking the backend for a one-time socket ticket.
struct SocketTicket {
    enum class Outcome {
        issued,     // `ticket` holds a non-empty ticket
        refused,    // the backend refused the session (401)
        unavailable // any other answer or failure
    };
    Outcome outcome = Outcome::unavailable;
    QString ticket;

    static SocketTicket issuedWith(QString ticket) { return {Outcome::issued, std::move(ticket)}; }
    static SocketTicket refusedBySession() { return {Outcome::refused, {}}; }
    static SocketTicket none() { return {}; }
};

// What the socket needs of the session: whether there is a usable access token (refreshed
// when about to expire) and a ticket to open the socket with. The token itself never leaves
// the session: the socket is only ever opened with a ticket.
class RealtimeCredentials {
public:
    virtual ~RealtimeCredentials() = default;

    // None (or empty) when there is no session. Never throws.
    virtual QCoro::Task<std::optional<QString>> accessToken() = 0;
    // Never throws.
    virtual QCoro::Task<SocketTicket> fetchTicket() = 0;
};
