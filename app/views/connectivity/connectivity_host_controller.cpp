#include "views/connectivity/connectivity_host_controller.h"

#include "config/app_colors.h"
#include "config/app_haptics.h"
#include "config/theme.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"
#include "providers/auth_provider.h"
#include "services/api_client.h"
#include "services/api_client_events.h"
#include "services/connectivity_service.h"
#include "services/websocket_service.h"

#include <QDebug>
#include <QTimer>

namespace {

QColor chipWithAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

QColor chipOver(const QColor &top, const QColor &bottom)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)), float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}


} // namespace

ConnectivityHostController::ConnectivityHostController(QObject *parent)
    : ConnectivityHostController(Sources{}, nullptr, parent)
{
}

ConnectivityHostController::ConnectivityHostController(Sources sources, AppTimer *timer, QObject *parent)
    : QObject(parent), m_sources(std::move(sources)), m_timer(timer ? timer : &AppTimer::current())
{
    const bool fromProcess = !m_sources.reachability;
    if (fromProcess) {
        ConnectivityService *connectivity = &ConnectivityService::instance();
        m_sources.reachability = [connectivity] { return connectivity->status(); };
        connect(connectivity, &ConnectivityService::changed, this, &ConnectivityHostController::queueUpdate);
        connect(ApiClient::events(), &ApiClientEvents::offlineActionBlocked, this, &ConnectivityHostController::offlineActionBlocked);
        m_sources.signedIn = [this] { return m_auth && m_auth->isAuthenticated(); };
        m_sources.socketConnected = [this] { return m_auth && m_auth->socket().isConnected(); };
        m_sources.slowReveal = [this] { return m_auth && (m_auth->socket().isInGracefulHandoff() || m_auth->socket().isInCall()); };
        m_sources.retry = [this]() -> QCoro::Task<void> {
            QPointer<AuthProvider> auth = m_auth;
            co_await ConnectivityService::instance().retry();
            if (auth)
                auth->socket().reconnectNow();
        };
        m_sources.logOut = [this] {
            if (m_auth)
                m_auth->logout();
        };
    }
    const auto restyle = [this] {
        emit chipChanged();
        emit detailsChanged();
    };
    connect(&Theme::instance(), &Theme::themeChanged, this, restyle);
    connect(L10n::instance(), &L10n::languageChanged, this, restyle);
    update();
}

ConnectivityHostController::~ConnectivityHostController()
{
    cancelAll();
}

void ConnectivityHostController::setAuthProvider(AuthProvider *auth)
{
    if (m_auth == auth)
        return;
    for (const QMetaObject::Connection &c : std::as_const(m_authConnections))
        disconnect(c);
    m_authConnections.clear();
    m_auth = auth;
    connectAuth();
    emit authProviderChanged();
    queueUpdate();
}

void ConnectivityHostController::connectAuth()
{
    if (!m_auth)
        return;
    m_authConnections.append(connect(m_auth, &AuthProvider::changed, this, &ConnectivityHostController::queueUpdate));
    m_authConnections.append(
        connect(&m_auth->socket(), &WebSocketService::isConnectedChanged, this, &ConnectivityHostController::queueUpdate));
}

void ConnectivityHostController::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!enabled) {
        cancelAll();
        m_blockedNotice = false;
        m_visible.reset();
        emit chipChanged();
    } else {
        queueUpdate();
    }
    emit enabledChanged();
}

void ConnectivityHostController::setPreviewState(int state)
{
    if (state < -1 || state > int(ConnectionIndicatorState::connected) || state == m_preview)
        return;
    m_preview = state;
    emit chipChanged();
    emit detailsChanged();
}

ConnectionIndicatorState ConnectivityHostController::current() const
{
    if (m_preview >= 0)
        return ConnectionIndicatorState(m_preview);
    const ConnectivityStatus reachability = m_sources.reachability ? m_sources.reachability() : ConnectivityStatus::online;
    return connectionIndicatorState(reachability, signedIn(), m_sources.socketConnected && m_sources.socketConnected());
}

bool ConnectivityHostController::signedIn() const
{
    return m_sources.signedIn && m_sources.signedIn();
}

void ConnectivityHostController::queueUpdate()
{
    if (m_updateQueued)
        return;
    m_updateQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_updateQueued = false;
        update();
    });
}

void ConnectivityHostController::setVisible(std::optional<ConnectionIndicatorState> state)
{
    m_visible = state;
    emit chipChanged();
}

void ConnectivityHostController::update()
{
    emit detailsChanged();
    if (!m_enabled)
        return;
    const ConnectionIndicatorState now = current();
    if (now == ConnectionIndicatorState::connected) {
        cancel(m_showDelay);
        cancel(m_blockedTimer);
        if (m_visible && *m_visible != ConnectionIndicatorState::connected) {
            m_blockedNotice = false;
            setVisible(ConnectionIndicatorState::connected);
            scheduleRestoredDismissal();
        } else if (m_blockedNotice) {
            m_blockedNotice = false;
            emit chipChanged();
        }
        return;
    }
    cancel(m_restoredDismissal);
    if (now == ConnectionIndicatorState::connecting && !m_visible) {
        if (!m_showDelay) {
            const int delay = m_sources.slowReveal && m_sources.slowReveal() ? kSlowShowDelayMs : kConnectingShowDelayMs;
            m_showDelay = m_timer->schedule(delay, [this] {
                m_showDelay = 0;
                const ConnectionIndicatorState later = current();
                if (m_enabled && later != ConnectionIndicatorState::connected)
                    setVisible(later);
            });
        }
        return;
    }
    cancel(m_showDelay);
    if (m_visible != now)
        setVisible(now);
}

void ConnectivityHostController::scheduleRestoredDismissal()
{
    cancel(m_restoredDismissal);
    m_restoredDismissal = m_timer->schedule(kRestoredDismissMs, [this] {
        m_restoredDismissal = 0;
        if (!m_detailsOpen && current() == ConnectionIndicatorState::connected)
            setVisible(std::nullopt);
    });
}

void ConnectivityHostController::offlineActionBlocked()
{
    if (!m_enabled)
        return;
    update();
    cancel(m_blockedTimer);
    if (!m_blockedNotice) {
        m_blockedNotice = true;
        emit chipChanged();
    }
    m_blockedTimer = m_timer->schedule(kBlockedNoticeMs, [this] {
        m_blockedTimer = 0;
        m_blockedNotice = false;
        emit chipChanged();
    });
}

bool ConnectivityHostController::openDetails()
{
    if (m_detailsOpen)
        return false;
    m_detailsOpen = true;
    emit detailsChanged();
    return true;
}

void ConnectivityHostController::detailsClosed()
{
    if (!m_detailsOpen)
        return;
    m_detailsOpen = false;
    emit detailsChanged();
    if (current() == ConnectionIndicatorState::connected && m_visible)
        scheduleRestoredDismissal();
}

void ConnectivityHostController::retry()
{
    if (m_retrying)
        return;
    AppHaptics::selection();
    m_retrying = true;
    emit detailsChanged();
    runRetry();
}

QCoro::Task<void> ConnectivityHostController::runRetry()
{
    QPointer<ConnectivityHostController> self = this;
    try {
        if (m_sources.retry)
            co_await m_sources.retry();
    } catch (...) {
        qDebug() << "[ConnectivityHost] retry failed";
    }
    if (!self)
        co_return;
    m_retrying = false;
    emit detailsChanged();
}

void ConnectivityHostController::logOut()
{
    if (m_sources.logOut)
        m_sources.logOut();
}

void ConnectivityHostController::cancel(AppTimer::Id &id)
{
    if (id)
        m_timer->cancel(id);
    id = 0;
}

void ConnectivityHostController::cancelAll()
{
    cancel(m_showDelay);
    cancel(m_restoredDismissal);
    cancel(m_blockedTimer);
}

QString ConnectivityHostController::chipText() const
{
    if (m_blockedNotice)
        return AppLocalizations::current().offlineActionUnavailable();
    return connectionIndicatorLook(chipState(), Theme::instance().palette()).label;
}

int ConnectivityHostController::chipIcon() const
{
    return connectionIndicatorLook(chipState(), Theme::instance().palette()).iconCodePoint;
}

QColor ConnectivityHostController::chipBackground() const
{
    const AppColors &palette = Theme::instance().palette();
    const QColor text = connectionIndicatorLook(chipState(), palette).textColor;
    const QColor base = palette.isDark() ? palette.backgroundRaised : palette.backgroundFloating;
    return chipOver(chipWithAlpha(text, palette.isDark() ? 0.16 : 0.12), base);
}

QColor ConnectivityHostController::chipForeground() const
{
    const AppColors &palette = Theme::instance().palette();
    return AppColors::readableOn(connectionIndicatorLook(chipState(), palette).textColor, chipBackground());
}

QString ConnectivityHostController::stateLabel() const
{
    return connectionIndicatorLook(current(), Theme::instance().palette()).label;
}

QString ConnectivityHostController::stateDetails() const
{
    return connectionIndicatorLook(current(), Theme::instance().palette()).details;
}

int ConnectivityHostController::stateIcon() const
{
    return connectionIndicatorLook(current(), Theme::instance().palette()).iconCodePoint;
}

QColor ConnectivityHostController::stateTextColor() const
{
    return connectionIndicatorLook(current(), Theme::instance().palette()).textColor;
}

QColor ConnectivityHostController::stateCircleColor() const
{
    const AppColors &palette = Theme::instance().palette();
    return palette.tintedSurface(connectionIndicatorLook(current(), palette).baseColor, palette.backgroundFloating);
}

QColor ConnectivityHostController::stateCircleIconColor() const
{
    const AppColors &palette = Theme::instance().palette();
    return palette.onTintedSurface(connectionIndicatorLook(current(), palette).baseColor, palette.backgroundFloating);
}

QVariantMap ConnectivityHostController::panelPlacement(double screenWidth, double screenHeight, QRectF anchor, double keyboardInset,
                                                       bool shortScreen) const
{
    ConnectionDetailsPlacementInput input;
    input.screen = QSizeF(screenWidth, screenHeight);
    input.anchor = anchor;
    input.keyboardInset = keyboardInset;
    input.isShortScreen = shortScreen;
    const ConnectionDetailsPlacement p = connectionDetailsPlacement(input);
    return {{QStringLiteral("compact"), p.compact},
            {QStringLiteral("x"), p.x},
            {QStringLiteral("y"), p.y},
            {QStringLiteral("width"), p.width},
            {QStringLiteral("maxHeight"), p.maxHeight}};
}
