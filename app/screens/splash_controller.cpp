#include "screens/splash_controller.h"

#include "config/motion_policy.h"
#include "providers/auth_provider.h"
#include "screens/launch_targets_stand_in.h"
#include "services/deep_link_service.h"
#include "utils/app_clock.h"
#include "utils/app_timer.h"
#include "utils/deferred.h"

#include <QDebug>
#include <QMetaObject>

namespace {

// Resolves `done` with true when the task completes.
QCoro::Task<void> completeInto(QCoro::Task<void> task, Deferred<bool> done)
{
    co_await std::move(task);
    done.resolve(true);
}

QCoro::Task<void> payloadInto(QCoro::Task<std::optional<QString>> task, Deferred<std::optional<std::optional<QString>>> done)
{
    std::optional<QString> payload = co_await std::move(task);
    done.resolve(std::optional<std::optional<QString>>(std::move(payload)));
}

} // namespace

SplashController::SplashController(QObject *parent) : QObject(parent)
{
    m_sources.initialNotificationPayload = [] { return LaunchTargetsStandIn::instance().getInitialNotificationPayload(); };
    m_sources.hasPendingLaunchPayload = [] { return LaunchTargetsStandIn::instance().hasPendingLaunchPayload(); };
    m_sources.hasPendingDeepLink = [] { return DeepLinkService::instance().hasPendingDeepLink(); };
}

SplashController::~SplashController() = default;

void SplashController::setAuthProvider(QObject *provider)
{
    if (m_authProvider == provider)
        return;
    m_authProvider = provider;
    emit authProviderChanged();
}

int SplashController::minimumDisplayFor(bool launchTargetPending, bool reducedMotion)
{
    return launchTargetPending || reducedMotion ? shortDisplayMs : minimumDisplayMs;
}

void SplashController::start()
{
    if (m_started)
        return;
    m_started = true;
    checkAuth();
}

bool SplashController::isAuthenticated() const
{
    return m_authProvider && m_authProvider->property("isAuthenticated").toBool();
}

QCoro::Task<void> SplashController::restoreSession()
{
    if (m_sessionInit) {
        co_await m_sessionInit();
        co_return;
    }
    if (auto *store = qobject_cast<AuthProvider *>(m_authProvider.data())) {
        co_await store->init();
        co_return;
    }
    // A plain object (a view's stand-in): its init() runs at once.
    if (m_authProvider && m_authProvider->metaObject()->indexOfMethod("init()") >= 0)
        QMetaObject::invokeMethod(m_authProvider.data(), "init");
}

QCoro::Task<void> SplashController::checkAuth()
{
    const QPointer<SplashController> self(this);
    AppTimer &timer = AppTimer::current();
    const qint64 startedMs = AppClock::nowMs();

    {
        Deferred<bool> restored; // true: done; false: timed out
        const AppTimer::Id limit = timer.schedule(authInitTimeoutMs, [restored] { restored.resolve(false); });
        completeInto(restoreSession(), restored);
        const bool done = co_await restored;
        if (!self)
            co_return;
        timer.cancel(limit);
        if (!done)
            qDebug().noquote() << "[SplashScreen] Auth init timed out, proceeding to render app";
    }

    bool pending = false;
    {
        Deferred<std::optional<std::optional<QString>>> answered; // outer none: timed out
        const AppTimer::Id limit = timer.schedule(payloadTimeoutMs, [answered] { answered.resolve(std::nullopt); });
        if (m_sources.initialNotificationPayload)
            payloadInto(m_sources.initialNotificationPayload(), answered);
        else
            answered.resolve(std::optional<std::optional<QString>>(std::nullopt));
        const std::optional<std::optional<QString>> payload = co_await answered;
        if (!self)
            co_return;
        timer.cancel(limit);
        pending = payload && *payload && !(*payload)->isEmpty();
    }
    pending = pending || (m_sources.hasPendingLaunchPayload && m_sources.hasPendingLaunchPayload())
        || (m_sources.hasPendingDeepLink && m_sources.hasPendingDeepLink());

    const int minimum = minimumDisplayFor(pending, MotionPolicy::reduceMotion());
    const qint64 elapsed = AppClock::nowMs() - startedMs;
    if (elapsed < minimum) {
        const int rest = int(minimum - elapsed);
        co_await timer.wait(rest);
        if (!self)
            co_return;
    }

    m_finished = true;
    emit finishedChanged();
    if (isAuthenticated())
        emit authenticated();
    else
        emit unauthenticated();
}
