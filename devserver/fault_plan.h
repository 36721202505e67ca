#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Faults armed through the test-mode control API: each fires for its next `count` matching
// requests and is then used up. Held answers wait here until released.
class FaultPlan {
public:
    enum class Kind {
        Status,         // answer with `status` instead of the route
        Delay,          // answer after `delayMs`
        Hold,           // answer only when released
        RefuseRefresh,  // the backend refresh and the refresh grant refuse the credentials
        NoRefreshToken, // the token endpoint leaves refresh_token out
        DenyAuthorize,  // /o/authorize redirects with error=`error`
        RefuseSocket,   // the socket handshake is answered with `status`
        StallSocket,    // the socket handshake is never answered
    };

    struct Fault {
        Kind kind = Kind::Status;
        int count = 1;
        QString pathPrefix; // empty: any path (never the control API)
        QString method;     // "POST", "PATCH"...; empty: any method
        int status = 503;
        int delayMs = 0;
        std::optional<int> retryAfter;
        QString error = QStringLiteral("access_denied");
    };

    static std::optional<Kind> kindFromName(const QString &name);

    void arm(const Fault &fault) { m_faults.push_back(fault); }
    // The first armed fault of the kind whose prefix matches the path, used up by one.
    std::optional<Fault> take(Kind kind, const QString &path = QString());
    // The first HTTP-level fault (Status, Delay, Hold) for the method and path, used up by one.
    std::optional<Fault> takeHttp(const QString &path, const QString &method = QString());

    void hold(std::function<void()> answer) { m_held.push_back(std::move(answer)); }
    // Sends every held answer; the count sent.
    int releaseHeld();
    int heldCount() const { return int(m_held.size()); }

    void clear();

private:
    std::vector<Fault> m_faults;
    std::vector<std::function<void()>> m_held;
};
