#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QString>
#include <optional>

// Push messaging on this device. The platform offers none: the service says so once, reports
// push as inactive and never holds a token, so the token registration never runs here. The
// operations exist so that the callers read the same on every platform.
class KORVEL_APP_EXPORT FcmService {
public:
    static FcmService &instance();

    // Whether push is active; false here, with one log line on the first call.
    QCoro::Task<bool> init();
    bool isInitialized() const { return m_isInitialized; }
    bool isAvailable() const { return m_isAvailable; }
    // Never set on this platform.
    const std::optional<QString> &token() const { return m_token; }
    // Registers the token with the backend; nothing without a stored access token.
    QCoro::Task<void> syncTokenWithBackend(QString token);

    // For tests: back to the state of a fresh process.
    void resetForTests();

private:
    bool m_isInitialized = false;
    bool m_isAvailable = false;
    std::optional<QString> m_token;
};
