#pragma once

#include "services/url_launcher.h"
#include "utils/deferred.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QUrl>

// A stand-in for the system browser: it requests the address itself and follows redirects
// (to the loopback listener, for a sign-in), so a browser round trip runs for real in tests.
class RequestingUrlLauncher final : public UrlLauncher {
public:
    // What the "browser" ended up showing.
    struct Visit {
        QUrl launched;
        QUrl finalUrl;
        int status = 0; // 0: no HTTP answer
        QByteArray contentType;
        QByteArray body;
        QString networkError; // empty when the last request succeeded at the HTTP level
    };

    // While it lives it is UrlLauncher::current().
    RequestingUrlLauncher();
    ~RequestingUrlLauncher() override;

    bool refuse = false;    // canLaunch() answers false
    bool failLaunch = false; // launch() reports false

    bool canLaunch(const QUrl &url) const override;
    bool launch(const QUrl &url) override;

    QList<QUrl> launched() const { return m_launched; }
    // The visit of the most recent launch; resolves when its last page has loaded.
    Deferred<Visit> lastVisit() const { return m_lastVisit; }

private:
    QNetworkAccessManager m_network;
    QList<QUrl> m_launched;
    Deferred<Visit> m_lastVisit;
};
