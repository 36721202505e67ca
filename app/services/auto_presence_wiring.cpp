#include "services/auto_presence_wiring.h"

#include "providers/auth_provider.h"
#include "services/auto_presence_service.h"
#include "services/connectivity_service.h"
#include "services/websocket_service.h"

AutoPresenceWiring::AutoPresenceWiring(AuthProvider *auth, ConnectivityService *connectivity, AutoPresenceService *presence,
                                       QObject *parent)
    : QObject(parent), m_auth(auth), m_connectivity(connectivity), m_presence(presence ? presence : &AutoPresenceService::instance())
{
    connect(auth, &AuthProvider::changed, this, &AutoPresenceWiring::onAuthChanged);
    connect(&auth->socket(), &WebSocketService::isConnectedChanged, this, &AutoPresenceWiring::onConnectionChanged);
    if (connectivity)
        connect(connectivity, &ConnectivityService::changed, this, &AutoPresenceWiring::onConnectionChanged);
    onAuthChanged();
}

AutoPresenceWiring::~AutoPresenceWiring()
{
    if (m_boundUser != 0)
        m_presence->reset();
}

void AutoPresenceWiring::onAuthChanged()
{
    if (!m_auth)
        return;
    const std::optional<User> &user = m_auth->currentUser();
    const qint64 userId = m_auth->isAuthenticated() && user ? user->id : 0;
    if (userId == m_boundUser)
        return;
    if (m_boundUser != 0)
        m_presence->reset();
    m_boundUser = userId;
    if (userId == 0)
        return;
    m_presence->onClientModeChanged = [this](const QString &mode) {
        if (!m_auth)
            return;
        WebSocketService &socket = m_auth->socket();
        socket.setClientMode(socket.isInCall(), mode, m_presence->isWindowClosed(), m_presence->isAutoIdle());
    };
    m_presence->init(user->manualStatus, user->status,
                     [this](const QString &status, const QString &manualStatus, bool isManualChange) {
                         onStatusChanged(status, manualStatus, isManualChange);
                     },
                     QString::number(userId));
}

void AutoPresenceWiring::onStatusChanged(const QString &status, const QString &manualStatus, bool isManualChange)
{
    if (!m_auth || !m_auth->isAuthenticated())
        return;
    m_auth->socket().sendPresenceUpdate(status, !isManualChange, isManualChange, manualStatus);
    if (isManualChange)
        m_auth->setStatus(manualStatus);
    else
        m_auth->updateLocalStatusOnly(m_presence->effectiveDisplayStatus());
}

void AutoPresenceWiring::onConnectionChanged()
{
    if (!m_auth || m_boundUser == 0)
        return;
    WebSocketService &socket = m_auth->socket();
    const bool connected = socket.isConnected();
    const ConnectivityStatus status = m_connectivity ? m_connectivity->status() : ConnectivityStatus::online;
    const bool down = status == ConnectivityStatus::offline || status == ConnectivityStatus::serverDown;
    m_presence->updateConnectionState(socket.isInGracefulHandoff(), down, connected);
    if (connected && !m_wasConnected)
        m_presence->syncOnReconnect();
    m_wasConnected = connected;
}
