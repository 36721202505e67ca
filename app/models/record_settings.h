#pragma once

#include "korvel_app_export.h"

#include <QStringList>
#include <QUrl>

// The few addresses records need to resolve relative paths and recognise their own links.
// Read once from the environment (KORVEL_SERVER, KORVEL_WEB_ORIGIN), else the built-in
// defaults; tests replace them with the setters and restore them with reset().
class KORVEL_APP_EXPORT RecordSettings {
public:
    // The backend, e.g. "https://api.korvel.uz" (may carry a port and a path prefix).
    static QUrl backendUrl();
    // The public web site, e.g. "https://korvel.uz".
    static QUrl publicWebOrigin();
    // Hosts (lower case) whose links the client reads as its own.
    static QStringList serviceHosts();

    static void setBackendUrl(const QUrl &url);
    static void setPublicWebOrigin(const QUrl &url);
    static void setServiceHosts(const QStringList &hosts);
    // Back to the environment or the defaults.
    static void reset();

    // Restores the previous settings when it goes out of scope (tests).
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        QUrl m_backend;
        QUrl m_webOrigin;
        QStringList m_hosts;
    };
};
