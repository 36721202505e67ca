#pragma once

#include <QString>
#include <optional>

class QNetworkReply;

// How an HTTP exchange failed below the level of an answer. HTTP statuses that Qt also
// reports as errors are answers, not failures.
struct TransportFailure {
    enum class Kind { network, tls, http, cancelled };
    Kind kind;
    QString text; // "Network error: ...", "TLS error: ...", "HTTP error: ..." or Qt's own text when cancelled

    static std::optional<TransportFailure> of(const QNetworkReply &reply);
};
