#pragma once

#include "korvel_app_export.h"
#include "models/user.h"
#include "models/ws_event.h"
#include "services/ws_resync.h"
#include "services/api_response.h"
#include "providers/session_hooks.h"
#include "utils/deferred.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class AuthService;
class AppTimer;
class RealtimeReachability;
class WebSocketService;

// The session store: whether somebody is signed in, the signed-in user's record, the sign-in
// service and the one real-time socket, and the teardown of every per-account service when the
// session ends. Only a refusal of the credentials by the server ends a session; a server or
// network failure keeps it, with or without a loaded user. Answers that arrive after a sign-out
// or an account switch are dropped (generation counter). Everything runs on the UI event loop.
class KORVEL_APP_EXPORT AuthProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root view owns the session store")
    Q_PROPERTY(AuthState state READ state NOTIFY changed)
    Q_PROPERTY(QVariant currentUser READ currentUserValue NOTIFY changed)
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY changed)
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(QString pendingProvider READ pendingProviderText NOTIFY changed)

public:
    enum class AuthState { idle, awaitingBrowser, fetchingUser };
    Q_ENUM(AuthState)

    struct Dependencies {
        std::shared_ptr<AuthService> authService;            // none: a new AuthService
        std::shared_ptr<RealtimeReachability> socketReachability; // none: the process-wide monitor
        AppTimer *timer = nullptr;                           // the socket's; nullptr: AppTimer::current()
        SessionHooks hooks;
    };

    explicit AuthProvider(QObject *parent = nullptr);
    explicit AuthProvider(Dependencies dependencies, QObject *parent = nullptr);
    ~AuthProvider() override;

    // The process's current session store, while one is registered.
    static AuthProvider *current();

    AuthState state() const { return m_state; }
    const std::optional<User> &currentUser() const { return m_currentUser; }
    QVariant currentUserValue() const { return m_currentUser ? QVariant::fromValue(*m_currentUser) : QVariant(); }
    bool hasUser() const { return m_currentUser.has_value(); }
    bool isAuthenticated() const { return m_isAuthenticated; }
    const std::optional<QString> &error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }
    const std::optional<QString> &pendingProvider() const { return m_pendingProvider; }
    QString pendingProviderText() const { return m_pendingProvider.value_or(QString()); }
    AuthService &authService() const { return *m_auth; }
    WebSocketService &socket() const { return *m_socket; }

    // Resumes a stored session.
    QCoro::Task<void> init();
    // The Demra sign-in in the system browser, then the profile load.
    QCoro::Task<void> login();
    // The Google sign-in in the system browser, then the profile load.
    QCoro::Task<void> loginWithGoogle();
    Q_INVOKABLE void cancelLogin();
    // Reloads the signed-in user; concurrent callers for the same user share one request.
    QCoro::Task<void> refreshCurrentUser();
    QCoro::Task<void> logout();
    // Ends a session the server refused; a call while one runs returns at once.
    QCoro::Task<void> handleSessionExpired();
    // Shows `status` at once and sends it; a failure puts the previous status back while the
    // optimistic one is still shown. True on success.
    QCoro::Task<bool> setStatus(QString status);
    // Replaces the held user (after an edit made elsewhere) and queues it as the cached profile.
    void updateLocalUser(const User &user);
    // The shown status only; nothing is sent or cached.
    Q_INVOKABLE void updateLocalStatusOnly(const QString &status);

    // Sends the profile fields and holds the server's record. True on success; false with
    // `error` set on failure, and false for an answer that comes after a sign-out.
    QCoro::Task<bool> updateProfile(QJsonObject fields);
    // The server's answer ({"available": ..., "message": ...}); a failure reads as unavailable
    // with the localized reason.
    QCoro::Task<QJsonObject> checkUsername(QString username);
    // Local records, queued as the cached profile; the theme and language stores send them.
    Q_INVOKABLE void updateCurrentUserTheme(const QString &theme);
    Q_INVOKABLE void updateCurrentUserLanguage(const QString &language);
    // The local record, then (whenever signed in) the server's, whose answer is not examined.
    QCoro::Task<void> updateCurrentUserNameFont(QString font);
    // The balances after a load or a payment; a missing value keeps the held one.
    void updateEmeralds(qint64 balance, std::optional<qint64> pending = std::nullopt,
                        std::optional<qint64> withdrawable = std::nullopt);

    // Account links and the end of the account: none on success, else the text to show.
    QCoro::Task<std::optional<QString>> linkGoogleAccount();
    QCoro::Task<std::optional<QString>> linkAppleAccount();
    QCoro::Task<std::optional<QString>> linkDemraAccount();
    QCoro::Task<std::optional<QString>> unlinkGoogleAccount();
    QCoro::Task<std::optional<QString>> unlinkAppleAccount();
    QCoro::Task<std::optional<QString>> unlinkDemraAccount();
    // Signs out once the server has done it.
    QCoro::Task<std::optional<QString>> deleteAccount();
    QCoro::Task<std::optional<QString>> disableAccount();
    // Releases the socket and the registrations; the store stays silent afterwards.
    void dispose();

    Q_INVOKABLE void startLogin() { login(); }
    Q_INVOKABLE void startLoginWithGoogle() { loginWithGoogle(); }
    Q_INVOKABLE void startRefreshCurrentUser() { refreshCurrentUser(); }
    Q_INVOKABLE void startLogout() { logout(); }

signals:
    // Every change of what views show.
    void changed();

private:
    enum class AccountProvider { google, apple, demra };

    // "Google", "Apple", "Demra" as messages show them; the lower-case form is the path's.
    static QString providerName(AccountProvider provider);
    QCoro::Task<void> browserSignIn(AccountProvider provider);
    QCoro::Task<std::optional<QString>> linkAccount(AccountProvider provider);
    QCoro::Task<std::optional<QString>> unlinkAccount(AccountProvider provider);
    QCoro::Task<std::optional<QString>> endAccount(bool remove);
    QCoro::Task<void> adoptAccountAnswer(ApiResponse response, quint64 generation);
    QCoro::Task<void> acceptLinkAnswer(ApiResponse response, quint64 generation);
    QCoro::Task<void> fetchCurrentUser();
    QCoro::Task<void> adoptUser(User user, QJsonObject body, quint64 generation);
    QCoro::Task<void> signOutDeletedAccount(quint64 generation);
    QCoro::Task<void> runRefresh(qint64 userId, quint64 generation, Deferred<bool> done);
    QCoro::Task<void> keepSessionWithoutAnswer(quint64 generation);
    QCoro::Task<void> executeSessionExpired();
    QCoro::Task<void> handleWsSessionInvalidated();
    QCoro::Task<void> clearSessionResources();
    void restoreCachedUser();
    void syncMediaForCurrentUser();
    void handleEvent(const WsEvent &event);
    void handleResync(const WsResync &resync);
    void handleUserUpdate(const QJsonObject &data);
    void handlePresenceUpdate(const QJsonObject &data);
    void handleBalanceUpdate(const QJsonObject &data);
    QString withAutoPresence(const QString &status) const;
    void queueCachedProfile(const User &user);
    void notify();
    bool isStale(quint64 generation) const { return m_disposed || generation != m_generation; }

    std::shared_ptr<AuthService> m_auth;
    SessionHooks m_hooks;
    std::unique_ptr<WebSocketService> m_socket;
    QMetaObject::Connection m_eventSubscription;
    QMetaObject::Connection m_resyncSubscription;

    AuthState m_state = AuthState::idle;
    std::optional<User> m_currentUser;
    bool m_isAuthenticated = false;
    std::optional<QString> m_error;
    std::optional<QString> m_pendingProvider;
    bool m_expiryInProgress = false;
    std::optional<Deferred<bool>> m_refreshInFlight;
    std::optional<qint64> m_refreshUserId;
    // Raised by every teardown: work begun for an earlier session drops its result.
    quint64 m_generation = 0;
    bool m_disposed = false;
    // Cleared when the store goes, so callbacks held elsewhere do nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
