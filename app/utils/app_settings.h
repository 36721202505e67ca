#pragma once

#include "korvel_app_export.h"

#include <QString>
#include <QStringList>
#include <QUrl>

// The client's configuration (not user preferences): the addresses of the servers it talks to
// and the identifiers they know it by. Each value is read once from its KORVEL_* environment
// variable, else the built-in default; `--server` and tests replace values with the setters,
// and tests restore them with reset() or a Scope.
class KORVEL_APP_EXPORT AppSettings {
public:
    // The backend (KORVEL_SERVER), e.g. "https://api.korvel.uz"; may carry a port and a path prefix.
    static QUrl backendUrl();
    // The public web site (KORVEL_WEB_ORIGIN), base of share and invite links.
    static QUrl publicWebOrigin();
    // Hosts (lower case) whose links the client reads as its own.
    static QStringList serviceHosts();

    // Public host names looked up only to tell "no internet" from "backend down"
    // (KORVEL_INTERNET_PROBE_HOST, KORVEL_FALLBACK_INTERNET_PROBE_HOST). A machine with only
    // loopback up points them at names that resolve locally.
    static QString internetProbeHost();
    static QString fallbackInternetProbeHost();

    // The real-time socket's address (KORVEL_SOCKET_URL); by default the backend address under
    // ws/wss with /api/v1/ws after its own path, so it follows the backend setting.
    static QUrl socketUrl();

    // The Demra sign-in service (KORVEL_SIGNIN_URL): /o/authorize, /o/token and /o/revoke lie
    // below it (a path prefix is kept). The client identifier it knows us by
    // (KORVEL_SIGNIN_CLIENT_ID).
    static QUrl signInServiceUrl();
    static QString signInClientId();

    // The client identifier Google knows us by (KORVEL_GOOGLE_CLIENT_ID), and the address of
    // Google's authorization server (KORVEL_GOOGLE_SIGNIN_URL), below which /o/oauth2/v2/auth
    // lies; tests and local runs point it at a stand-in.
    static QString googleClientId();
    static QUrl googleSignInUrl();

    static void setBackendUrl(const QUrl &url);
    static void setPublicWebOrigin(const QUrl &url);
    static void setServiceHosts(const QStringList &hosts);
    static void setInternetProbeHost(const QString &host);
    static void setFallbackInternetProbeHost(const QString &host);
    // An empty URL goes back to the derived default.
    static void setSocketUrl(const QUrl &url);
    static void setSignInServiceUrl(const QUrl &url);
    static void setSignInClientId(const QString &clientId);
    static void setGoogleClientId(const QString &clientId);
    static void setGoogleSignInUrl(const QUrl &url);
    // Back to the environment or the defaults.
    static void reset();

    struct Values {
        QUrl backend;
        QUrl webOrigin;
        QStringList hosts;
        QString internetProbeHost;
        QString fallbackInternetProbeHost;
        QUrl socketUrl; // empty: derived from the backend address
        QUrl signInServiceUrl;
        QString signInClientId;
        QString googleClientId;
        QUrl googleSignInUrl;
    };

    // Restores the previous settings when it goes out of scope (tests).
    class KORVEL_APP_EXPORT Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        Values m_saved;
    };
};
