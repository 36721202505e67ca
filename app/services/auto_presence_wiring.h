#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QPointer>

class AuthProvider;
class AutoPresenceService;
class ConnectivityService;

// Connects the presence service to the session: starts it when a user is loaded (with that
// user's server copy), resets it on sign-out, feeds it the socket and reachability state, and
// turns its two callbacks into "PRESENCE_UPDATE" and "CLIENT_STATE" frames and status updates.
class KORVEL_APP_EXPORT AutoPresenceWiring : public QObject {
    Q_OBJECT
public:
    AutoPresenceWiring(AuthProvider *auth, ConnectivityService *connectivity, AutoPresenceService *presence = nullptr,
                       QObject *parent = nullptr);
    ~AutoPresenceWiring() override;

private:
    void onAuthChanged();
    void onConnectionChanged();
    void onStatusChanged(const QString &status, const QString &manualStatus, bool isManualChange);

    QPointer<AuthProvider> m_auth;
    QPointer<ConnectivityService> m_connectivity;
    AutoPresenceService *m_presence;
    qint64 m_boundUser = 0;
    bool m_wasConnected = false;
};
