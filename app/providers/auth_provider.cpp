#include "providers/auth_provider.h"

#include "providers/academy_provider.h"

#include "l10n/app_localizations.h"
#include "services/api_client.h"
#include "services/api_realtime_credentials.h"
#include "services/auth_result.h"
#include "services/auth_service.h"
#include "services/connectivity_realtime_reachability.h"
#include "services/offline_cache_service.h"
#include "services/storage_service.h"
#include "services/websocket_service.h"
#include "utils/markup/mention_format_cache.h"

#include <QDebug>
#include <cmath>
#include <exception>

// GCC 12 destroys some temporaries inside co_await expressions twice: arguments of awaited
// calls are named values here. `co_return` never names a non-const local (QCoro moves it).

namespace {

const QString kMePath = QStringLiteral("/api/v1/users/@me");

QPointer<AuthProvider> &registration()
{
    static QPointer<AuthProvider> current;
    return current;
}

void providerLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[AUTH] ") + line;
}

bool gone(const std::weak_ptr<bool> &alive)
{
    return alive.expired();
}

// An id as decimal text, whether it came as a number or as a string.
QString idText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toInteger());
    return QString();
}

// A JSON number truncated to an integer; none for anything else.
std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::fabs(number) >= 9.2e18)
        return std::nullopt;
    const qint64 exact = value.toInteger(0);
    if (exact != 0)
        return exact;
    return qint64(std::trunc(number));
}

std::optional<qint64> firstNumber(const QJsonObject &data, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QJsonValue value = data.value(QLatin1String(key));
        if (!value.isUndefined())
            return wholeNumber(value);
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> realtimeToken(std::weak_ptr<AuthService> service)
{
    const std::shared_ptr<AuthService> auth = service.lock();
    if (!auth)
        co_return std::nullopt;
    std::optional<QString> token = co_await auth->getRealtimeAccessToken();
    co_return std::optional<QString>(token);
}

} // namespace

AuthProvider::AuthProvider(QObject *parent) : AuthProvider(Dependencies{}, parent) {}

AuthProvider::AuthProvider(Dependencies dependencies, QObject *parent)
    : QObject(parent),
      m_auth(dependencies.authService ? std::move(dependencies.authService) : std::make_shared<AuthService>()),
      m_hooks(std::move(dependencies.hooks))
{
    registration() = this;
    const std::weak_ptr<bool> alive = m_alive;
    ApiClient::setAuthService(m_auth);
    ApiClient::setOnSessionExpired([this, alive] {
        if (!gone(alive) && !m_disposed)
            handleSessionExpired();
    });

    WebSocketService::Dependencies socket;
    const std::weak_ptr<AuthService> auth = m_auth;
    socket.credentials = std::make_shared<ApiRealtimeCredentials>([auth] { return realtimeToken(auth); });
    socket.reachability = dependencies.socketReachability ? std::move(dependencies.socketReachability)
                                                          : std::make_shared<ConnectivityRealtimeReachability>();
    socket.onSessionInvalidated = [this, alive] {
        if (!gone(alive) && !m_disposed)
            handleWsSessionInvalidated();
    };
    socket.timer = dependencies.timer;
    socket.inbox = m_hooks.socketInbox;
    m_socket = std::make_unique<WebSocketService>(std::move(socket));
    if (m_hooks.bindSocket)
        m_hooks.bindSocket(*m_socket);
    m_eventSubscription = QObject::connect(m_socket.get(), &WebSocketService::events, this, &AuthProvider::handleEvent);
    m_resyncSubscription = QObject::connect(m_socket.get(), &WebSocketService::resyncNeeded, this, &AuthProvider::handleResync);
}

AuthProvider::~AuthProvider()
{
    dispose();
}

AuthProvider *AuthProvider::current()
{
    return registration().data();
}

void AuthProvider::notify()
{
    if (!m_disposed)
        emit changed();
}

QString AuthProvider::withAutoPresence(const QString &status) const
{
    if (m_hooks.autoPresenceStatus) {
        if (const std::optional<QString> effective = m_hooks.autoPresenceStatus())
            return *effective;
    }
    return status;
}

void AuthProvider::queueCachedProfile(const User &user)
{
    OfflineCacheService::cacheUserProfile(user.idText(), user.toJson().toJsonObject());
}

QCoro::Task<void> AuthProvider::init()
{
    const std::weak_ptr<bool> alive = m_alive;
    const std::shared_ptr<AuthService> auth = m_auth;
    notify();
    try {
        const bool stored = co_await auth->hasSession();
        if (gone(alive))
            co_return;
        if (stored && !m_disposed) {
            m_state = AuthState::fetchingUser;
            notify();
            co_await fetchCurrentUser();
        }
    } catch (const std::exception &e) {
        providerLog(QStringLiteral("Init error: ") + QString::fromUtf8(e.what()));
    }
    if (gone(alive))
        co_return;
    m_state = AuthState::idle;
    notify();
}

QCoro::Task<void> AuthProvider::login()
{
    return browserSignIn(AccountProvider::demra);
}

QCoro::Task<void> AuthProvider::loginWithGoogle()
{
    return browserSignIn(AccountProvider::google);
}

QCoro::Task<void> AuthProvider::browserSignIn(AccountProvider provider)
{
    const std::weak_ptr<bool> alive = m_alive;
    const std::shared_ptr<AuthService> auth = m_auth;
    const bool google = provider == AccountProvider::google;
    // What an attempt that fails without a reason, or throws, shows.
    const QString fallback = google ? AppLocalizations::current().authProviderFailed(providerName(provider))
                                    : AppLocalizations::current().signInFailed();
    m_error.reset();
    m_pendingProvider = google ? QStringLiteral("google") : QStringLiteral("demra");
    m_state = AuthState::awaitingBrowser;
    notify();
    try {
        AuthResult result;
        if (google)
            result = co_await auth->startGoogleLogin();
        else
            result = co_await auth->startLogin();
        if (gone(alive))
            co_return;
        if (result.success) {
            m_state = AuthState::fetchingUser;
            notify();
            co_await fetchCurrentUser();
        } else {
            m_error = result.error.value_or(fallback);
        }
    } catch (const std::exception &) {
        if (!gone(alive))
            m_error = fallback;
    }
    if (gone(alive))
        co_return;
    m_state = AuthState::idle;
    m_pendingProvider.reset();
    notify();
}

void AuthProvider::cancelLogin()
{
    // Reset first: the waiting login may receive its cancelled result inside cancelLogin and
    // set its own error text, which must stay.
    m_error.reset();
    m_state = AuthState::idle;
    m_pendingProvider.reset();
    m_auth->cancelLogin();
    notify();
}

QCoro::Task<void> AuthProvider::fetchCurrentUser()
{
    const std::weak_ptr<bool> alive = m_alive;
    const std::shared_ptr<AuthService> auth = m_auth;
    const quint64 generation = m_generation;
    try {
        const QString path = kMePath;
        const ApiResponse response = co_await ApiClient::get(path);
        if (gone(alive) || isStale(generation))
            co_return;
        std::optional<ApiResponse> loaded;
        if (response.isSuccess()) {
            loaded = response;
        } else if (response.statusCode() == 401) {
            // The REST client already tried one refresh; this is the store's own attempt.
            const bool refreshed = co_await auth->refreshToken();
            if (gone(alive) || isStale(generation))
                co_return;
            if (refreshed) {
                const ApiResponse again = co_await ApiClient::get(path);
                if (gone(alive) || isStale(generation))
                    co_return;
                if (again.isSuccess())
                    loaded = again;
                else if (again.statusCode() == 401) {
                    co_await handleSessionExpired();
                    co_return;
                }
            } else if (auth->lastRefreshFailedDueToAuth()) {
                co_await handleSessionExpired();
                co_return;
            }
        }
        if (loaded) {
            const QJsonObject body = loaded->json();
            const User user = User::fromJson(body);
            if (user.isDeleted) {
                co_await signOutDeletedAccount(generation);
                co_return;
            }
            // An answer without a usable id is no profile: the session stays as on a failure.
            if (user.id != 0) {
                co_await adoptUser(user, body, generation);
                co_return;
            }
        }
    } catch (const std::exception &e) {
        providerLog(QStringLiteral("Loading the user failed: ") + QString::fromUtf8(e.what()));
    }
    if (gone(alive) || isStale(generation))
        co_return;
    co_await keepSessionWithoutAnswer(generation);
}

QCoro::Task<void> AuthProvider::keepSessionWithoutAnswer(quint64 generation)
{
    const std::weak_ptr<bool> alive = m_alive;
    const std::shared_ptr<AuthService> auth = m_auth;
    if (!m_currentUser) {
        const std::optional<QString> account = co_await StorageService::getUserId();
        if (gone(alive) || isStale(generation))
            co_return;
        if (account && !account->isEmpty() && !m_currentUser) {
            if (const std::optional<QJsonObject> cached = OfflineCacheService::getCachedUserProfile(*account)) {
                const User user = User::fromJson(*cached);
                if (!user.isDeleted && user.id != 0) {
                    m_currentUser = user;
                    syncMediaForCurrentUser();
                }
            }
        }
    }
    const bool stored = co_await auth->hasSession();
    if (gone(alive) || isStale(generation))
        co_return;
    if (m_currentUser || stored) {
        m_isAuthenticated = true;
        m_error.reset();
    } else {
        m_error = AppLocalizations::current().unableToReachServerCheckConnection();
    }
    m_state = AuthState::idle;
    notify();
}

QCoro::Task<void> AuthProvider::adoptUser(User user, QJsonObject body, quint64 generation)
{
    const std::weak_ptr<bool> alive = m_alive;
    m_currentUser = user;
    const QString account = user.idText();
    StorageService::saveUserId(account);
    m_isAuthenticated = true;
    m_state = AuthState::idle;
    m_pendingProvider.reset();
    m_error.reset();
    co_await OfflineCacheService::cacheUserProfile(account, body);
    if (gone(alive) || isStale(generation))
        co_return;
    syncMediaForCurrentUser();
    notify();
    m_socket->connect();
    if (m_hooks.userAdopted)
        m_hooks.userAdopted();
}

QCoro::Task<void> AuthProvider::signOutDeletedAccount(quint64 generation)
{
    const std::weak_ptr<bool> alive = m_alive;
    if (isStale(generation))
        co_return;
    co_await logout();
    if (gone(alive) || m_disposed)
        co_return;
    m_error = AppLocalizations::current().deletedAccountDesc();
    notify();
}

QCoro::Task<void> AuthProvider::refreshCurrentUser()
{
    if (!m_currentUser)
        co_return;
    if (!m_refreshInFlight || m_refreshUserId != m_currentUser->id) {
        const Deferred<bool> started;
        m_refreshInFlight = started;
        m_refreshUserId = m_currentUser->id;
        runRefresh(m_currentUser->id, m_generation, started);
    }
    const Deferred<bool> shared = *m_refreshInFlight;
    co_await shared;
}

QCoro::Task<void> AuthProvider::runRefresh(qint64 userId, quint64 generation, Deferred<bool> done)
{
    const std::weak_ptr<bool> alive = m_alive;
    try {
        const QString path = kMePath;
        const ApiResponse response = co_await ApiClient::get(path);
        const bool current = !gone(alive) && !isStale(generation) && m_currentUser && m_currentUser->id == userId;
        if (current && response.isSuccess()) {
            const QJsonObject body = response.json();
            User loaded = User::fromJson(body);
            if (loaded.isDeleted) {
                providerLog(QStringLiteral("Account is marked as deleted. Logging out."));
                co_await logout();
            } else if (loaded.id == userId && !(loaded.updatedAt < m_currentUser->updatedAt)) {
                if (loaded.manualStatus && !loaded.manualStatus->isEmpty() && m_hooks.syncRemoteSelfStatus)
                    m_hooks.syncRemoteSelfStatus(loaded.status, *loaded.manualStatus, false);
                loaded.status = withAutoPresence(loaded.status);
                m_currentUser = loaded;
                const QString account = loaded.idText();
                co_await OfflineCacheService::cacheUserProfile(account, body);
                if (!gone(alive) && !isStale(generation)) {
                    syncMediaForCurrentUser();
                    notify();
                }
            }
        }
    } catch (const std::exception &e) {
        providerLog(QStringLiteral("Refreshing the user failed: ") + QString::fromUtf8(e.what()));
    }
    if (!gone(alive) && m_refreshInFlight && *m_refreshInFlight == done) {
        m_refreshInFlight.reset();
        m_refreshUserId.reset();
    }
    done.resolve(true);
}

void AuthProvider::syncMediaForCurrentUser()
{
    if (m_hooks.bindAccount)
        m_hooks.bindAccount(m_currentUser);
}

void AuthProvider::handleEvent(const WsEvent &event)
{
    if (m_disposed)
        return;
    const QString &type = event.t;
    if (type == QLatin1String("FRIEND_REMOVE")) {
        if (m_hooks.friendRemoved)
            m_hooks.friendRemoved();
    } else if (type == QLatin1String("USER_UPDATE")) {
        if (event.d && m_currentUser)
            handleUserUpdate(*event.d);
    } else if (type == QLatin1String("PRESENCE_UPDATE")) {
        if (event.d && m_currentUser)
            handlePresenceUpdate(*event.d);
    } else if (type == QLatin1String("READY")) {
        if (!m_currentUser)
            return;
        const bool seamless = event.d && event.d->value(QStringLiteral("was_seamless_handoff")).toBool(false);
        if (!seamless) {
            refreshCurrentUser();
            if (m_hooks.ready)
                m_hooks.ready();
        }
    } else if (type == QLatin1String("USER_BALANCE_UPDATE") || type == QLatin1String("user_balance_update")) {
        if (event.d && m_currentUser)
            handleBalanceUpdate(*event.d);
    }
}

void AuthProvider::handleResync(const WsResync &resync)
{
    // Updates of the user may have been missed. A seamless hand-off lost nothing, as its READY
    // says too; after any other READY the reload started for it is shared.
    if (m_disposed || !m_currentUser)
        return;
    if (resync.reason == WsResync::Reason::reconnect && resync.seamlessHandoff)
        return;
    refreshCurrentUser();
}

void AuthProvider::handleUserUpdate(const QJsonObject &data)
{
    try {
        const QJsonValue id = data.contains(QStringLiteral("id")) ? data.value(QStringLiteral("id")) : data.value(QStringLiteral("user_id"));
        if (idText(id) != m_currentUser->idText())
            return;
        User merged = m_currentUser->mergeJson(data);
        if (data.contains(QStringLiteral("updated_at")) && merged.updatedAt < m_currentUser->updatedAt)
            return;
        if (m_currentUser->status == QLatin1String("invisible") && merged.status == QLatin1String("offline"))
            merged.status = QStringLiteral("invisible");
        const QJsonValue manual = data.value(QStringLiteral("manual_status"));
        if (manual.isString() && !manual.toString().isEmpty() && m_hooks.syncRemoteSelfStatus)
            m_hooks.syncRemoteSelfStatus(merged.status, manual.toString(), false);
        merged.status = withAutoPresence(merged.status);
        m_currentUser = merged;
        if (data.contains(QStringLiteral("is_restricted")))
            refreshCurrentUser();
        if (m_hooks.userMerged)
            m_hooks.userMerged(merged);
        notify();
    } catch (const std::exception &e) {
        providerLog(QStringLiteral("Error handling USER_UPDATE: ") + QString::fromUtf8(e.what()));
    }
}

void AuthProvider::handlePresenceUpdate(const QJsonObject &data)
{
    const QJsonValue id = data.contains(QStringLiteral("user_id")) ? data.value(QStringLiteral("user_id")) : data.value(QStringLiteral("userId"));
    const QJsonValue status = data.value(QStringLiteral("status"));
    const QJsonValue manual = data.value(QStringLiteral("manual_status"));
    if (!id.isDouble() || !(status.isString() || status.isUndefined() || status.isNull())
        || !(manual.isString() || manual.isUndefined() || manual.isNull()))
        return;
    const bool isAuto = data.value(QStringLiteral("is_auto")) == QJsonValue(true);
    if (id.toInteger() != m_currentUser->id || status.toString().isEmpty())
        return;
    if (m_hooks.syncRemoteSelfStatus)
        m_hooks.syncRemoteSelfStatus(status.toString(), manual.toString(), isAuto);
    const QString shown = withAutoPresence(status.toString());
    if (shown == m_currentUser->status)
        return;
    m_currentUser = m_currentUser->copyWith({.status = shown});
    notify();
}

void AuthProvider::handleBalanceUpdate(const QJsonObject &data)
{
    try {
        const QJsonValue userId = data.value(QStringLiteral("user_id"));
        if (!userId.isUndefined() && !userId.isNull() && idText(userId) != m_currentUser->idText())
            return;
        const qint64 balance = firstNumber(data, {"emeralds", "active_emeralds", "balance"}).value_or(m_currentUser->emeralds);
        const qint64 pending = firstNumber(data, {"pending_emeralds", "pending", "pending_balance", "escrow_emeralds"})
                                   .value_or(m_currentUser->pendingEmeralds);
        const qint64 withdrawable = firstNumber(data, {"withdrawable_emeralds"}).value_or(m_currentUser->withdrawableEmeralds);
        m_currentUser = m_currentUser->copyWith({.emeralds = balance, .withdrawableEmeralds = withdrawable, .pendingEmeralds = pending});
        queueCachedProfile(*m_currentUser);
        notify();
        providerLog(QStringLiteral("Instant real-time emerald balance update: emeralds=%1, pending=%2").arg(balance).arg(pending));
    } catch (const std::exception &e) {
        providerLog(QStringLiteral("Error handling USER_BALANCE_UPDATE: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> AuthProvider::handleSessionExpired()
{
    // Nothing to expire: signed out (a sign-out's own late 401 lands here) and no session loading.
    if (m_expiryInProgress || (!m_isAuthenticated && !m_currentUser && m_state == AuthState::idle))
        co_return;
    const std::weak_ptr<bool> alive = m_alive;
    m_expiryInProgress = true;
    try {
        co_await executeSessionExpired();
    } catch (...) {
        if (!gone(alive))
            m_expiryInProgress = false;
        throw;
    }
    if (!gone(alive))
        m_expiryInProgress = false;
}

QCoro::Task<void> AuthProvider::executeSessionExpired()
{
    const std::weak_ptr<bool> alive = m_alive;
    providerLog(QStringLiteral("handleSessionExpired: session rejected by server, cleaning up state"));
    m_isAuthenticated = false;
    m_currentUser.reset();
    m_error = AppLocalizations::current().sessionExpiredSignInAgain();
    co_await clearSessionResources();
    if (gone(alive))
        co_return;
    m_state = AuthState::idle;
    notify();
}

QCoro::Task<void> AuthProvider::handleWsSessionInvalidated()
{
    if (m_expiryInProgress || !m_isAuthenticated)
        co_return;
    const std::weak_ptr<bool> alive = m_alive;
    const std::shared_ptr<AuthService> auth = m_auth;
    m_expiryInProgress = true;
    try {
        const bool refreshed = co_await auth->refreshToken();
        if (gone(alive))
            co_return;
        if (refreshed && m_isAuthenticated) {
            refreshCurrentUser();
            m_socket->connect();
        } else if (!refreshed && auth->lastRefreshFailedDueToAuth()) {
            co_await executeSessionExpired();
        } else if (m_isAuthenticated) {
            m_socket->connect();
        }
    } catch (...) {
        if (!gone(alive))
            m_expiryInProgress = false;
        throw;
    }
    if (!gone(alive))
        m_expiryInProgress = false;
}

QCoro::Task<void> AuthProvider::clearSessionResources()
{
    const std::shared_ptr<AuthService> auth = m_auth;
    ++m_generation;
    m_refreshInFlight.reset();
    m_refreshUserId.reset();
    if (AcademyProvider *academies = AcademyProvider::current())
        academies->clear();
    // Formatted messages name the former account's people and channels.
    MentionFormatCache::clear();
    if (m_hooks.resetBeforeSocket)
        m_hooks.resetBeforeSocket();
    m_socket->disconnect();
    if (m_hooks.resetAfterSocket)
        m_hooks.resetAfterSocket();
    co_await OfflineCacheService::clearAllCache();
    co_await auth->logout();
}

QCoro::Task<void> AuthProvider::logout()
{
    const std::weak_ptr<bool> alive = m_alive;
    m_currentUser.reset();
    m_isAuthenticated = false;
    m_error.reset();
    co_await clearSessionResources();
    if (gone(alive))
        co_return;
    m_state = AuthState::idle;
    m_pendingProvider.reset();
    notify();
}

QCoro::Task<bool> AuthProvider::setStatus(QString status)
{
    if (!m_currentUser)
        co_return false;
    const std::weak_ptr<bool> alive = m_alive;
    const quint64 generation = m_generation;
    m_error.reset();
    const QString previous = m_currentUser->status;
    const QString shown = withAutoPresence(status);
    m_currentUser = m_currentUser->copyWith({.status = shown});
    notify();

    const QString path = kMePath;
    const QJsonObject body{{QStringLiteral("status"), status}};
    const ApiResponse response = co_await ApiClient::patch(path, body);
    if (gone(alive) || isStale(generation) || !m_currentUser)
        co_return false;

    if (response.isSuccess()) {
        const QJsonObject answer = response.json();
        User loaded = User::fromJson(answer);
        const bool isRecord = loaded.id == m_currentUser->id;
        if (!isRecord)
            loaded = *m_currentUser; // an answer that is not this user's record changes only the status
        loaded.status = withAutoPresence(status);
        m_currentUser = loaded;
        const QString account = loaded.idText();
        const QJsonObject cached = isRecord ? answer : loaded.toJson().toJsonObject();
        co_await OfflineCacheService::cacheUserProfile(account, cached);
        if (!gone(alive) && !isStale(generation))
            notify();
        co_return true;
    }

    // Only the status goes back, and only while the optimistic one is still shown.
    if (m_currentUser->status == shown)
        m_currentUser = m_currentUser->copyWith({.status = previous});
    m_error = response.errorMessage();
    notify();
    co_return false;
}

void AuthProvider::updateLocalUser(const User &user)
{
    m_currentUser = user;
    queueCachedProfile(user);
    notify();
}

void AuthProvider::updateLocalStatusOnly(const QString &status)
{
    if (!m_currentUser || m_currentUser->status == status)
        return;
    m_currentUser = m_currentUser->copyWith({.status = status});
    notify();
}

void AuthProvider::dispose()
{
    if (m_disposed)
        return;
    if (registration() == this)
        registration() = nullptr;
    QObject::disconnect(m_eventSubscription);
    QObject::disconnect(m_resyncSubscription);
    m_socket->dispose();
    m_disposed = true;
}

QString AuthProvider::providerName(AccountProvider provider)
{
    switch (provider) {
    case AccountProvider::google: return QStringLiteral("Google");
    case AccountProvider::apple: return QStringLiteral("Apple");
    case AccountProvider::demra: break;
    }
    return QStringLiteral("Demra");
}

QCoro::Task<bool> AuthProvider::updateProfile(QJsonObject fields)
{
    const std::weak_ptr<bool> alive = m_alive;
    const quint64 generation = m_generation;
    m_error.reset();
    const QString path = kMePath;
    const ApiResponse response = co_await ApiClient::patch(path, fields);
    if (gone(alive) || isStale(generation))
        co_return false;
    if (!response.isSuccess()) {
        m_error = response.errorMessage();
        notify();
        co_return false;
    }
    co_await adoptAccountAnswer(response, generation);
    co_return true;
}

// Holds the user record of an account answer and saves it as the cached profile. An answer
// that is not the held user's record replaces nothing: the record is loaded again instead.
QCoro::Task<void> AuthProvider::adoptAccountAnswer(ApiResponse response, quint64 generation)
{
    const std::weak_ptr<bool> alive = m_alive;
    const QJsonObject body = response.json();
    const User loaded = User::fromJson(body);
    if (!m_currentUser || loaded.id == 0 || loaded.id != m_currentUser->id) {
        providerLog(QStringLiteral("The answer carries no record of the signed-in user; reloading it"));
        refreshCurrentUser();
        co_return;
    }
    m_currentUser = loaded;
    const QString account = loaded.idText();
    co_await OfflineCacheService::cacheUserProfile(account, body);
    if (!gone(alive) && !isStale(generation))
        notify();
}

QCoro::Task<QJsonObject> AuthProvider::checkUsername(QString username)
{
    const QString path = QStringLiteral("/api/v1/users/check-username");
    ApiGetOptions options;
    options.queryParams = {{QStringLiteral("username"), username}};
    const ApiResponse response = co_await ApiClient::get(path, options);
    if (response.isSuccess())
        co_return response.json();
    co_return QJsonObject{{QStringLiteral("available"), false}, {QStringLiteral("message"), response.errorMessage()}};
}

void AuthProvider::updateCurrentUserTheme(const QString &theme)
{
    if (!m_currentUser || m_currentUser->theme == theme)
        return;
    updateLocalUser(m_currentUser->copyWith({.theme = theme}));
}

void AuthProvider::updateCurrentUserLanguage(const QString &language)
{
    if (!m_currentUser || m_currentUser->language == language)
        return;
    updateLocalUser(m_currentUser->copyWith({.language = language}));
}

QCoro::Task<void> AuthProvider::updateCurrentUserNameFont(QString font)
{
    if (m_currentUser && m_currentUser->nameFont != font)
        updateLocalUser(m_currentUser->copyWith({.nameFont = font}));
    if (!m_isAuthenticated)
        co_return;
    try {
        const QString path = kMePath;
        const QJsonObject body{{QStringLiteral("name_font"), font}};
        co_await ApiClient::patch(path, body);
    } catch (const std::exception &e) {
        providerLog(QStringLiteral("Saving the name font failed: ") + QString::fromUtf8(e.what()));
    }
}

void AuthProvider::updateEmeralds(qint64 balance, std::optional<qint64> pending, std::optional<qint64> withdrawable)
{
    if (!m_currentUser)
        return;
    updateLocalUser(m_currentUser->copyWith({.emeralds = balance,
                                             .withdrawableEmeralds = withdrawable.value_or(m_currentUser->withdrawableEmeralds),
                                             .pendingEmeralds = pending.value_or(m_currentUser->pendingEmeralds)}));
}

QCoro::Task<std::optional<QString>> AuthProvider::linkGoogleAccount()
{
    return linkAccount(AccountProvider::google);
}

QCoro::Task<std::optional<QString>> AuthProvider::linkAppleAccount()
{
    return linkAccount(AccountProvider::apple);
}

QCoro::Task<std::optional<QString>> AuthProvider::linkDemraAccount()
{
    return linkAccount(AccountProvider::demra);
}

QCoro::Task<std::optional<QString>> AuthProvider::unlinkGoogleAccount()
{
    return unlinkAccount(AccountProvider::google);
}

QCoro::Task<std::optional<QString>> AuthProvider::unlinkAppleAccount()
{
    return unlinkAccount(AccountProvider::apple);
}

QCoro::Task<std::optional<QString>> AuthProvider::unlinkDemraAccount()
{
    return unlinkAccount(AccountProvider::demra);
}

QCoro::Task<std::optional<QString>> AuthProvider::linkAccount(AccountProvider provider)
{
    const std::weak_ptr<bool> alive = m_alive;
    const std::shared_ptr<AuthService> auth = m_auth;
    const quint64 generation = m_generation;
    const QString name = providerName(provider);
    const QString failed = AppLocalizations::current().accountLinkFailed(name);

    AuthCredentials credentials;
    switch (provider) {
    case AccountProvider::google: credentials = co_await auth->obtainGoogleCredentials(); break;
    case AccountProvider::apple: credentials = co_await auth->obtainAppleCredentials(); break;
    case AccountProvider::demra: credentials = co_await auth->obtainDemraCredentials(); break;
    }
    if (gone(alive))
        co_return std::optional<QString>(failed);
    if (!credentials.success)
        co_return std::optional<QString>(credentials.error.value_or(AppLocalizations::current().authProviderFailed(name)));
    // Signed out or switched accounts during the consent: the link would reach another account.
    if (isStale(generation))
        co_return std::optional<QString>(failed);

    const auto present = [](const std::optional<QString> &value) { return value && !value->isEmpty(); };
    QJsonObject body;
    switch (provider) {
    case AccountProvider::google:
        if (present(credentials.identityToken)) {
            body.insert(QStringLiteral("id_token"), *credentials.identityToken);
        } else {
            if (!present(credentials.code))
                co_return std::optional<QString>(failed);
            body.insert(QStringLiteral("code"), *credentials.code);
            body.insert(QStringLiteral("redirect_uri"), credentials.redirectUri.value_or(QString()));
            if (present(credentials.clientId))
                body.insert(QStringLiteral("client_id"), *credentials.clientId);
        }
        break;
    case AccountProvider::apple:
        if (present(credentials.identityToken))
            body.insert(QStringLiteral("identity_token"), *credentials.identityToken);
        if (present(credentials.code))
            body.insert(QStringLiteral("authorization_code"), *credentials.code);
        break;
    case AccountProvider::demra:
        if (present(credentials.identityToken))
            body.insert(QStringLiteral("id_token"), *credentials.identityToken);
        if (present(credentials.accessToken))
            body.insert(QStringLiteral("access_token"), *credentials.accessToken);
        if (present(credentials.code)) {
            body.insert(QStringLiteral("code"), *credentials.code);
            body.insert(QStringLiteral("redirect_uri"), credentials.redirectUri.value_or(QString()));
        }
        break;
    }

    const QString path = QStringLiteral("/api/v1/users/@me/link/") + name.toLower();
    const std::optional<QJsonValue> payload = QJsonValue(body);
    const std::optional<QString> ownToken; // the stored one
    const ApiResponse response = co_await ApiClient::post(path, payload, ownToken);
    if (!response.isSuccess()) {
        const QString message = response.errorMessage();
        co_return std::optional<QString>(message.isEmpty() ? failed : message);
    }
    if (!gone(alive) && !isStale(generation))
        co_await acceptLinkAnswer(response, generation);
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> AuthProvider::unlinkAccount(AccountProvider provider)
{
    const std::weak_ptr<bool> alive = m_alive;
    const quint64 generation = m_generation;
    const QString name = providerName(provider);
    const QString path = QStringLiteral("/api/v1/users/@me/unlink/") + name.toLower();
    const std::optional<QJsonValue> noBody;
    const std::optional<QString> ownToken; // the stored one
    const ApiResponse response = co_await ApiClient::post(path, noBody, ownToken);
    if (!response.isSuccess()) {
        const QString message = response.errorMessage();
        co_return std::optional<QString>(message.isEmpty() ? AppLocalizations::current().accountUnlinkFailed(name) : message);
    }
    if (!gone(alive) && !isStale(generation))
        co_await acceptLinkAnswer(response, generation);
    co_return std::nullopt;
}

// A link or unlink answer may carry the session's new token: it is stored before the record.
QCoro::Task<void> AuthProvider::acceptLinkAnswer(ApiResponse response, quint64 generation)
{
    const std::weak_ptr<bool> alive = m_alive;
    const QJsonObject answer = response.json();
    QString token = answer.value(QStringLiteral("access_token")).toString();
    if (token.isEmpty())
        token = answer.value(QStringLiteral("token")).toString();
    if (!token.isEmpty())
        co_await StorageService::saveAccessToken(token);
    if (!gone(alive) && !isStale(generation))
        co_await adoptAccountAnswer(response, generation);
}

QCoro::Task<std::optional<QString>> AuthProvider::deleteAccount()
{
    return endAccount(true);
}

QCoro::Task<std::optional<QString>> AuthProvider::disableAccount()
{
    return endAccount(false);
}

QCoro::Task<std::optional<QString>> AuthProvider::endAccount(bool remove)
{
    const std::weak_ptr<bool> alive = m_alive;
    const quint64 generation = m_generation;
    const QString path = remove ? kMePath : kMePath + QStringLiteral("/disable");
    const std::optional<QJsonValue> noBody;
    const std::optional<QString> ownToken; // the stored one
    const ApiQueryParams noQuery;
    ApiResponse response;
    if (remove)
        response = co_await ApiClient::del(path, noBody, noQuery);
    else
        response = co_await ApiClient::post(path, noBody, ownToken);
    if (!response.isSuccess()) {
        const QString message = response.errorMessage();
        if (!message.isEmpty())
            co_return std::optional<QString>(message);
        co_return std::optional<QString>(remove ? AppLocalizations::current().accountDeleteFailed()
                                                : AppLocalizations::current().accountDisableFailed());
    }
    // After a sign-out or an account switch the session it belonged to is gone already.
    if (!gone(alive) && !isStale(generation))
        co_await logout();
    co_return std::nullopt;
}
