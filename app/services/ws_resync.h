#pragma once

#include <QtGlobal>

// Events of the real-time socket may have been missed: a store that shows server state loads
// it again. Sequence numbers restart with every connection (HELLO is 1).
struct WsResync {
    enum class Reason {
        reconnect, // a READY after the socket was lost, replaced, handed off or refused
        gap,       // numbers were skipped within one connection
    };

    Reason reason = Reason::reconnect;
    // The last number seen before: on the connection that ended, or before the gap (0: none).
    qint64 lastSequence = 0;
    // A gap: the first number after it, and how many numbers lie between.
    qint64 firstSequenceAfter = 0;
    qint64 missedCount = 0;
    // A reconnect: from the last frame of the connection that ended to this READY, so a stall
    // counts from when the socket went quiet.
    qint64 downMs = 0;
    // A reconnect: the READY completed a seamless hand-off (the stores' READY says so too).
    bool seamlessHandoff = false;

    bool operator==(const WsResync &) const = default;
};
