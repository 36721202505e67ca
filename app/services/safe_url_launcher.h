#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// Opens outside web links in the system browser, after checking them: an absolute http or
// https link with a host and no control characters. The link is read as a browser reads it
// ("\" is "/"), so the host checked is the host opened. A link with user information before
// its host ("https://good.example@evil.example/") hides where it goes: it opens only after the
// user confirmed the real host; with nobody installed to ask, such a link is refused.
class KORVEL_APP_EXPORT SafeUrlLauncher {
public:
    // The checked link, or none.
    static std::optional<QUrl> tryParseExternalHttp(const QString &text);
    // True when the browser accepted the link; false when it was refused, not confirmed, or
    // opening failed. Never fails outward.
    static QCoro::Task<bool> openExternal(QString text);

    // Asks whether to open a link that really goes to `host`; true to open.
    using Confirm = std::function<QCoro::Task<bool>(QString host)>;
    // The views install their dialog at start-up; tests answer themselves. Empty: refuse.
    static void setUserInfoConfirmation(Confirm confirm);
};
