#pragma once

#include "korvel_app_export.h"
#include "services/connectivity_service.h"

#include <QPointer>
#include <functional>

// A card's registration with the connectivity service while it waits for the network: made
// once however often start() is called, dropped by stop() and by destruction, so a removed card
// is never called back.
class KORVEL_APP_EXPORT EmbedReconnectWatch {
public:
    explicit EmbedReconnectWatch(std::function<void()> onReconnected);
    ~EmbedReconnectWatch();
    EmbedReconnectWatch(const EmbedReconnectWatch &) = delete;
    EmbedReconnectWatch &operator=(const EmbedReconnectWatch &) = delete;

    void start();
    void stop();
    bool isRegistered() const { return m_registered; }

    // The service the cards register with; nullptr: ConnectivityService::instance().
    static void setServiceOverride(ConnectivityService *service);
    static ConnectivityService &service();

private:
    ConnectivityService::Callback m_callback;
    QPointer<ConnectivityService> m_service; // the one registered with
    bool m_registered = false;
};
