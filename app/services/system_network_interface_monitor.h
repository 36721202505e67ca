#pragma once

#include "services/network_interface_monitor.h"

class QNetworkInformation;

// QNetworkInformation where the platform has a backend for it (events and the transport
// medium); the interface list of QNetworkInterface otherwise. The loopback interface counts
// only while the backend address is itself on loopback, so a local backend stays reachable
// on a machine with no other network.
class KORVEL_APP_EXPORT SystemNetworkInterfaceMonitor final : public NetworkInterfaceMonitor {
    Q_OBJECT
public:
    using NetworkInterfaceMonitor::NetworkInterfaceMonitor;
    ~SystemNetworkInterfaceMonitor() override;

    Snapshot activeInterfaces() override;
    bool start(QString *error) override;
    void stop() override;

private:
    static QNetworkInformation *information();

    QMetaObject::Connection m_reachability;
    QMetaObject::Connection m_medium;
};
