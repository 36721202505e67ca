#pragma once

#include "korvel_app_export.h"
#include "utils/app_timer.h"
#include "utils/deferred.h"
#include "views/links/deep_link_fetch_result.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class DeepLinkResolverCancelToken;

// The state of the waiting sheet of one link resolution: loading, waiting for the connection
// (retrying every 4 seconds, at most 15 times in a row, and at once when the network returns),
// or not found. It finishes once: with the fetched value, or with nothing (closed, cancelled).
// Results of superseded attempts and everything after the finish are ignored.
class KORVEL_APP_EXPORT DeepLinkResolverController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by DeepLinkResolver")
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(bool inFlight READ inFlight NOTIFY changed)
    Q_PROPERTY(bool serverUnavailable READ serverUnavailable NOTIFY changed)
    Q_PROPERTY(QString notFoundText READ notFoundText NOTIFY changed)
    Q_PROPERTY(QString loadingTitle READ loadingTitle CONSTANT)
    Q_PROPERTY(bool closed READ closed NOTIFY changed)

public:
    enum Phase { Loading, WaitingForConnection, NotFound };
    Q_ENUM(Phase)

    static constexpr int autoRetryIntervalMs = 4000;
    static constexpr int maxAutoAttempts = 15;

    using Loader = std::function<QCoro::Task<DeepLinkFetchResult>()>;

    struct Dependencies {
        AppTimer *timer = nullptr; // nullptr: AppTimer::current()
        // Empty parts use ConnectivityService and ApiClient.
        std::function<void()> resetConnectionPool;
        std::function<void()> externalLinkWakeup;
        std::function<void()> checkReachability;
        // Calls onNetworkReconnected when the network returns (tests call it themselves).
        bool watchReconnection = true;
    };

    DeepLinkResolverController(Loader loader, QString loadingTitle, QString notFoundMessage,
                               std::shared_ptr<DeepLinkResolverCancelToken> cancelToken, Dependencies dependencies,
                               QObject *parent = nullptr);
    ~DeepLinkResolverController() override;

    // One attempt, already running or run here; its result never errors.
    static Deferred<DeepLinkFetchResult> startAttempt(const Loader &loader);

    // Starts with a known result, else joins the running attempt, else runs one.
    void start(std::optional<DeepLinkFetchResult> initialResult, std::optional<Deferred<DeepLinkFetchResult>> initialAttempt);

    Phase phase() const { return m_phase; }
    bool inFlight() const { return m_inFlight; }
    bool serverUnavailable() const { return m_serverUnavailable; }
    QString notFoundText() const { return m_errorMessage.value_or(m_notFoundMessage); }
    QString loadingTitle() const { return m_loadingTitle; }
    bool closed() const { return m_closed; }
    int autoAttempts() const { return m_autoAttempts; }
    // The fetched value once finished with one.
    std::optional<QVariant> result() const { return m_result; }

    // "Try again": a fresh attempt on fresh connections, and a fresh series of retries.
    Q_INVOKABLE void tryAgain();
    // Cancel, Close, Escape, a tap outside, or the view going away: finishes with nothing.
    Q_INVOKABLE void dismiss();
    void onNetworkReconnected();

signals:
    void changed();
    // The view closes.
    void finished();

private:
    void runAttempt(bool userInitiated, bool resetPool);
    void attachAttempt(Deferred<DeepLinkFetchResult> attempt);
    void applyResult(const DeepLinkFetchResult &result);
    void scheduleAutoRetry();
    void cancelRetry();
    void finish(std::optional<QVariant> value);
    void handleExternalCancel();
    AppTimer &timer() const;

    Loader m_loader;
    QString m_loadingTitle;
    QString m_notFoundMessage;
    std::shared_ptr<DeepLinkResolverCancelToken> m_cancelToken;
    Dependencies m_deps;
    std::shared_ptr<const std::function<void()>> m_reconnected;

    Phase m_phase = Loading;
    bool m_inFlight = false;
    bool m_serverUnavailable = false;
    std::optional<QString> m_errorMessage;
    quint64 m_attemptGeneration = 0;
    int m_autoAttempts = 0;
    bool m_closed = false;
    AppTimer::Id m_retryTimer = 0;
    std::optional<QVariant> m_result;
};
