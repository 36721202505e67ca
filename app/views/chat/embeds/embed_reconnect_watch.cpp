#include "views/chat/embeds/embed_reconnect_watch.h"

#include <QPointer>

namespace {
QPointer<ConnectivityService> &reconnectServiceOverride()
{
    static QPointer<ConnectivityService> service;
    return service;
}
bool &reconnectOverrideSet()
{
    static bool set = false;
    return set;
}
} // namespace

EmbedReconnectWatch::EmbedReconnectWatch(std::function<void()> onReconnected)
    : m_callback(ConnectivityService::makeCallback(std::move(onReconnected)))
{
}

EmbedReconnectWatch::~EmbedReconnectWatch()
{
    stop();
}

void EmbedReconnectWatch::start()
{
    if (m_registered)
        return;
    m_service = &service();
    m_service->registerOnReconnected(m_callback);
    m_registered = true;
}

void EmbedReconnectWatch::stop()
{
    if (!m_registered)
        return;
    // Unregister from the service registered with, even if another became current meanwhile.
    if (m_service)
        m_service->unregisterOnReconnected(m_callback);
    m_service = nullptr;
    m_registered = false;
}

void EmbedReconnectWatch::setServiceOverride(ConnectivityService *service)
{
    reconnectServiceOverride() = service;
    reconnectOverrideSet() = service != nullptr;
}

ConnectivityService &EmbedReconnectWatch::service()
{
    if (reconnectOverrideSet() && reconnectServiceOverride())
        return *reconnectServiceOverride();
    return ConnectivityService::instance();
}
