#pragma once

#include "korvel_app_export.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// The client's configuration (not user preferences): the addresses of the servers it talks to
// and the identifiers they know it by. Each value is read once from its KORVEL_* environment
// variable, else the built-in default; `--server` and tests replace values with the setters,
// and tests restore them with reset() or a Scope.
//
// Server addresses must be https (wss for the socket); plain http (ws) is only for loopback
// hosts, where nothing leaves the machine. A refused address, from the environment, the command
// line or a setter, leaves the value as it was (the default at start) and is kept in refusals()
// for the start-up to report.
class KORVEL_APP_EXPORT AppSettings {
public:
    enum class Address { backend, webOrigin, signInService, googleSignIn, socket };

    // A refused server address. Only its scheme and host are kept: a whole address may carry a
    // password, a token in its query or a path meant for nobody else.
    struct KORVEL_APP_EXPORT Refusal {
        Address setting = Address::backend;
        QString source; // "KORVEL_SERVER", "--server", or the setter's name
        QString scheme; // lower case; empty when the value had none
        QString host;   // as the network would use it; empty when the value had none
        QString reason;

        // One short line, e.g. "KORVEL_SERVER: http://evil.example refused as the backend
        // address (http is allowed only for loopback hosts, use https)".
        QString summary() const;
        bool operator==(const Refusal &) const = default;
    };

    // The backend (KORVEL_SERVER), e.g. "https://api.korvel.uz"; may carry a port and a path prefix.
    static QUrl backendUrl();
    // The public web site (KORVEL_WEB_ORIGIN), base of share and invite links.
    static QUrl publicWebOrigin();
    // Hosts (lower case) whose links the client reads as its own.
    static QStringList serviceHosts();

    // The web hosts whose typed or pasted links the link forms accept, in three nested groups:
    // `product` holds the public web origin's host and the second product domain;
    // `productAndSignIn` adds the sign-in service's web host; `all` adds the regional host.
    enum class LinkHostGroup { product, productAndSignIn, all };
    static QStringList linkHosts(LinkHostGroup group);
    // The hosts each group adds (the web origin's host is always in `product`).
    static void setLinkHosts(const QStringList &product, const QStringList &signIn, const QStringList &regional);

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

    // Each address setter returns false for a refused address, which is then recorded in
    // refusals() under `source` and changes nothing.
    static bool setBackendUrl(const QUrl &url, const QString &source = QStringLiteral("setBackendUrl"));
    static bool setPublicWebOrigin(const QUrl &url, const QString &source = QStringLiteral("setPublicWebOrigin"));
    static void setServiceHosts(const QStringList &hosts);
    static void setInternetProbeHost(const QString &host);
    static void setFallbackInternetProbeHost(const QString &host);
    // An empty URL goes back to the derived default.
    static bool setSocketUrl(const QUrl &url, const QString &source = QStringLiteral("setSocketUrl"));
    static bool setSignInServiceUrl(const QUrl &url, const QString &source = QStringLiteral("setSignInServiceUrl"));
    static void setSignInClientId(const QString &clientId);
    static void setGoogleClientId(const QString &clientId);
    static bool setGoogleSignInUrl(const QUrl &url, const QString &source = QStringLiteral("setGoogleSignInUrl"));
    // Back to the environment or the defaults (refusals of the environment only).
    static void reset();
    // Changes whenever a setting changes, so that values derived from settings can be cached.
    static quint64 generation();

    // Every refused address since the settings were read or reset, oldest first, each once.
    static QList<Refusal> refusals();

    // Why `url` cannot be the address of `setting`, or none when it can.
    static std::optional<QString> addressRefusal(Address setting, const QUrl &url);
    // "localhost", 127.0.0.0/8 and ::1.
    static bool isLoopbackHost(const QString &host);
    // "backend address", "socket address", ...
    static QString settingName(Address setting);

    struct Values {
        QUrl backend;
        QUrl webOrigin;
        QStringList hosts;
        QStringList linkProductHosts;
        QStringList linkSignInHosts;
        QStringList linkRegionalHosts;
        QString internetProbeHost;
        QString fallbackInternetProbeHost;
        QUrl socketUrl; // empty: derived from the backend address
        QUrl signInServiceUrl;
        QString signInClientId;
        QString googleClientId;
        QUrl googleSignInUrl;
        QList<Refusal> refusals;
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
