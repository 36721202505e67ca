#pragma once

#include "community_backend.h"
#include "l10n/app_localizations.h"
#include "services/connectivity_service.h"
#include "views/chat/embeds/embed_reconnect_watch.h"

#include <deque>

// A connectivity service on sources the test drives: its first check answers online, which
// runs the reconnect callbacks registered so far.
class EmbedFakeInterfaces final : public NetworkInterfaceMonitor {
public:
    Snapshot activeInterfaces() override { return {{InterfaceKind::wifi}, {}}; }
    bool start(QString *) override { return true; }
    void stop() override {}
};

class EmbedFakeHealth final : public HealthProbe {
public:
    std::deque<std::optional<int>> answers;
    void probe(const QUrl &, Done done) override
    {
        const std::optional<int> answer = answers.empty() ? std::optional<int>(200) : answers.front();
        if (!answers.empty())
            answers.pop_front();
        done(answer);
    }
};

class EmbedFakeHosts final : public HostLookup {
public:
    int lookup(const QString &, Done done) override
    {
        done({true, {QHostAddress(QStringLiteral("192.0.2.1"))}, {}});
        return 1;
    }
    void abort(int) override {}
};

// The devserver backend plus a connectivity service of the test's own for the cards.
class EmbedBackend : public CommunityBackend {
protected:
    void SetUp() override
    {
        CommunityBackend::SetUp();
        AppLocalizations::load(QStringLiteral("en"));
        auto health = std::make_unique<EmbedFakeHealth>();
        connectivity = std::make_unique<ConnectivityService>(ConnectivityService::Sources{
            std::make_unique<EmbedFakeInterfaces>(), std::move(health), std::make_unique<EmbedFakeHosts>(), &timer});
        EmbedReconnectWatch::setServiceOverride(connectivity.get());
        control(QStringLiteral("reset"));
    }
    void TearDown() override
    {
        EmbedReconnectWatch::setServiceOverride(nullptr);
        AppLocalizations::load(QStringLiteral("uz"));
        CommunityBackend::TearDown();
    }

    // The network comes back: the service turns online and runs the reconnect callbacks.
    void networkReturns()
    {
        QCoro::waitFor(connectivity->checkReachability(true));
    }

    // Runs the event loop and virtual time until the condition holds (transient retries wait
    // on the timer seam).
    bool settle(const std::function<bool()> &done, int stepMs = 500)
    {
        for (int i = 0; i < 400; ++i) {
            if (QTest::qWaitFor(done, 100))
                return true;
            timer.advance(stepMs);
        }
        return done();
    }

    std::unique_ptr<ConnectivityService> connectivity;
};
