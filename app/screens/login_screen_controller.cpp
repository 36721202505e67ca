#include "screens/login_screen_controller.h"

#include "screens/sign_in_rules.h"
#include "services/connectivity_service.h"
#include "utils/app_back_handler.h"
#include "views/common/toast.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <QMetaMethod>

LoginScreenController::LoginScreenController(QObject *parent) : QObject(parent)
{
    connect(&ConnectivityService::instance(), &ConnectivityService::changed, this, &LoginScreenController::changed);
}

LoginScreenController::~LoginScreenController() = default;

void LoginScreenController::setAuthProvider(QObject *provider)
{
    if (m_authProvider == provider)
        return;
    for (const auto &connection : std::as_const(m_storeConnections))
        disconnect(connection);
    m_storeConnections.clear();
    m_authProvider = provider;
    if (provider) {
        // The store's own change signal: changed(), or each property's (a view's stand-in).
        const QMetaMethod relay = metaObject()->method(metaObject()->indexOfSignal("changed()"));
        const QMetaObject *meta = provider->metaObject();
        const int index = meta->indexOfSignal("changed()");
        if (index >= 0) {
            m_storeConnections << connect(provider, meta->method(index), this, relay);
        } else {
            for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
                const QMetaProperty property = meta->property(i);
                if (property.hasNotifySignal())
                    m_storeConnections << connect(provider, property.notifySignal(), this, relay);
            }
        }
    }
    emit changed();
}

void LoginScreenController::setStatusOverride(const QString &status)
{
    if (m_statusOverride == status)
        return;
    m_statusOverride = status;
    emit changed();
}

int LoginScreenController::state() const
{
    return m_authProvider ? m_authProvider->property("state").toInt() : 0;
}

QString LoginScreenController::status() const
{
    if (!m_statusOverride.isEmpty())
        return m_statusOverride;
    switch (ConnectivityService::instance().status()) {
    case ConnectivityStatus::offline:
        return QStringLiteral("offline");
    case ConnectivityStatus::serverDown:
        return QStringLiteral("serverDown");
    case ConnectivityStatus::online:
        return QStringLiteral("online");
    case ConnectivityStatus::connecting:
        break;
    }
    return QStringLiteral("connecting");
}

bool LoginScreenController::unreachable() const
{
    const QString s = status();
    return s == QLatin1String("offline") || s == QLatin1String("serverDown");
}

bool LoginScreenController::serverDown() const
{
    return status() == QLatin1String("serverDown");
}

QString LoginScreenController::providerInProgress() const
{
    return m_authProvider ? m_authProvider->property("pendingProvider").toString() : QString();
}

QString LoginScreenController::waitingProvider() const
{
    return SignInRules::waitingProvider(providerInProgress());
}

QString LoginScreenController::error() const
{
    return m_authProvider ? m_authProvider->property("error").toString() : QString();
}

QString LoginScreenController::noticeIdentity() const
{
    return SignInRules::noticeIdentity(unreachable(), serverDown(), error());
}

void LoginScreenController::invoke(const char *primary, const char *fallback)
{
    if (!m_authProvider)
        return;
    const QMetaObject *meta = m_authProvider->metaObject();
    const char *name = meta->indexOfMethod(QByteArray(primary) + "()") >= 0 ? primary : fallback;
    if (meta->indexOfMethod(QByteArray(name) + "()") >= 0)
        QMetaObject::invokeMethod(m_authProvider.data(), name);
}

void LoginScreenController::login()
{
    if (busy() || unreachable())
        return;
    invoke("startLogin", "login");
}

void LoginScreenController::loginWithGoogle()
{
    if (busy() || unreachable())
        return;
    invoke("startLoginWithGoogle", "loginWithGoogle");
}

bool LoginScreenController::cancelWaiting()
{
    if (!waiting())
        return false;
    invoke("cancelLogin", "cancelLogin");
    return true;
}

void LoginScreenController::backRequested(QObject *context)
{
    if (cancelWaiting())
        return;
    const QPointer<QQuickItem> item = qobject_cast<QQuickItem *>(context);
    AppBackHandler::handleDoubleBackToExit([item](const QString &text, int durationMs) {
        if (item && item->window())
            AppToast::info(item->window(), text, durationMs);
    });
}
