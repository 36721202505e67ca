#include "views/links/deep_link_resolver_controller.h"

#include "config/app_haptics.h"
#include "services/api_client.h"
#include "services/connectivity_service.h"
#include "views/links/deep_link_resolver_cancel_token.h"

#include <QPointer>
#include <exception>

namespace {

QCoro::Task<void> runResolverLoad(DeepLinkResolverController::Loader loader, Deferred<DeepLinkFetchResult> done)
{
    DeepLinkFetchResult result;
    try {
        // Not a conditional around the co_await: GCC 12 destroys its temporaries twice, which
        // freed a loaded value (a JSON object) before it was read.
        if (loader) {
            QCoro::Task<DeepLinkFetchResult> load = loader();
            result = co_await std::move(load);
        } else {
            result = DeepLinkFetchResult::connectivity();
        }
    } catch (...) {
        // A loader that throws failed for lack of connection, never "not found".
        result = DeepLinkFetchResult::connectivity();
    }
    done.resolve(result);
}

QCoro::Task<void> awaitResolverAttempt(QPointer<DeepLinkResolverController> self, Deferred<DeepLinkFetchResult> attempt,
                                       std::function<void(const DeepLinkFetchResult &)> apply)
{
    const DeepLinkFetchResult result = co_await attempt;
    if (self)
        apply(result);
}

} // namespace

DeepLinkResolverController::DeepLinkResolverController(Loader loader, QString loadingTitle, QString notFoundMessage,
                                                       std::shared_ptr<DeepLinkResolverCancelToken> cancelToken,
                                                       Dependencies dependencies, QObject *parent)
    : QObject(parent), m_loader(std::move(loader)), m_loadingTitle(std::move(loadingTitle)),
      m_notFoundMessage(std::move(notFoundMessage)), m_cancelToken(std::move(cancelToken)), m_deps(std::move(dependencies))
{
    if (!m_deps.resetConnectionPool)
        m_deps.resetConnectionPool = [] { ApiClient::resetConnectionPool(); };
    if (!m_deps.externalLinkWakeup)
        m_deps.externalLinkWakeup = [] { ConnectivityService::instance().onExternalLinkWakeup(); };
    if (!m_deps.checkReachability)
        m_deps.checkReachability = [] { ConnectivityService::instance().checkReachability(true); };
}

DeepLinkResolverController::~DeepLinkResolverController()
{
    m_closed = true;
    cancelRetry();
    if (m_cancelToken)
        m_cancelToken->detach(this);
    if (m_reconnected)
        ConnectivityService::instance().unregisterOnReconnected(m_reconnected);
}

AppTimer &DeepLinkResolverController::timer() const
{
    return m_deps.timer ? *m_deps.timer : AppTimer::current();
}

Deferred<DeepLinkFetchResult> DeepLinkResolverController::startAttempt(const Loader &loader)
{
    Deferred<DeepLinkFetchResult> done;
    runResolverLoad(loader, done);
    return done;
}

void DeepLinkResolverController::start(std::optional<DeepLinkFetchResult> initialResult,
                                       std::optional<Deferred<DeepLinkFetchResult>> initialAttempt)
{
    if (m_cancelToken) {
        QPointer<DeepLinkResolverController> self(this);
        m_cancelToken->attach(this, [self] {
            if (self)
                self->handleExternalCancel();
        });
    }
    if (m_closed)
        return;
    if (m_deps.watchReconnection) {
        QPointer<DeepLinkResolverController> self(this);
        m_reconnected = ConnectivityService::makeCallback([self] {
            if (self)
                self->onNetworkReconnected();
        });
        ConnectivityService::instance().registerOnReconnected(m_reconnected);
    }
    if (initialResult) {
        applyResult(*initialResult);
    } else if (initialAttempt) {
        m_inFlight = true;
        emit changed();
        attachAttempt(*initialAttempt);
    } else {
        runAttempt(false, false);
    }
}

void DeepLinkResolverController::runAttempt(bool userInitiated, bool resetPool)
{
    if (m_closed)
        return;
    cancelRetry();
    if (resetPool)
        m_deps.resetConnectionPool();
    if (userInitiated) {
        m_autoAttempts = 0;
        AppHaptics::selection();
        m_deps.externalLinkWakeup();
    }
    m_inFlight = true;
    if (m_phase != WaitingForConnection)
        m_phase = Loading;
    emit changed();
    attachAttempt(startAttempt(m_loader));
}

void DeepLinkResolverController::attachAttempt(Deferred<DeepLinkFetchResult> attempt)
{
    const quint64 generation = ++m_attemptGeneration;
    QPointer<DeepLinkResolverController> self(this);
    awaitResolverAttempt(self, attempt, [this, generation](const DeepLinkFetchResult &result) {
        if (!m_closed && generation == m_attemptGeneration)
            applyResult(result);
    });
}

void DeepLinkResolverController::applyResult(const DeepLinkFetchResult &result)
{
    if (m_closed)
        return;
    if (result.value) {
        finish(result.value);
        return;
    }
    if (result.isConnectivityError) {
        m_deps.checkReachability();
        m_phase = WaitingForConnection;
        m_inFlight = false;
        m_serverUnavailable = result.isServerUnavailable;
        m_errorMessage = result.errorMessage;
        scheduleAutoRetry();
        emit changed();
        return;
    }
    cancelRetry();
    m_phase = NotFound;
    m_inFlight = false;
    m_errorMessage = result.errorMessage;
    emit changed();
}

void DeepLinkResolverController::scheduleAutoRetry()
{
    cancelRetry();
    if (m_closed || m_autoAttempts >= maxAutoAttempts)
        return;
    m_retryTimer = timer().schedule(autoRetryIntervalMs, [this] {
        m_retryTimer = 0;
        if (m_closed || m_phase != WaitingForConnection || m_inFlight)
            return;
        ++m_autoAttempts;
        runAttempt(false, true);
    });
}

void DeepLinkResolverController::cancelRetry()
{
    if (m_retryTimer)
        timer().cancel(std::exchange(m_retryTimer, 0));
}

void DeepLinkResolverController::onNetworkReconnected()
{
    if (m_closed || m_phase != WaitingForConnection || m_inFlight)
        return;
    cancelRetry();
    // Not one of the automatic series: a returning network always gets its attempt.
    runAttempt(false, true);
}

void DeepLinkResolverController::tryAgain()
{
    if (!m_inFlight)
        runAttempt(true, true);
}

void DeepLinkResolverController::dismiss()
{
    if (!m_closed)
        finish(std::nullopt);
}

void DeepLinkResolverController::handleExternalCancel()
{
    if (!m_closed)
        finish(std::nullopt);
}

void DeepLinkResolverController::finish(std::optional<QVariant> value)
{
    m_closed = true;
    cancelRetry();
    m_result = std::move(value);
    if (m_cancelToken)
        m_cancelToken->detach(this);
    if (m_reconnected)
        ConnectivityService::instance().unregisterOnReconnected(std::exchange(m_reconnected, nullptr));
    emit changed();
    emit finished();
}
