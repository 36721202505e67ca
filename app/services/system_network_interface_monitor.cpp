#include "services/system_network_interface_monitor.h"

#include "utils/app_settings.h"

#include <QHostAddress>
#include <QNetworkInformation>
#include <QNetworkInterface>

namespace {

bool backendOnLoopback()
{
    const QString host = AppSettings::backendUrl().host().toLower();
    if (host == u"localhost" || host.endsWith(u".localhost"))
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString kindOf(QNetworkInterface::InterfaceType type)
{
    switch (type) {
    case QNetworkInterface::Ethernet:
        return InterfaceKind::ethernet;
    case QNetworkInterface::Wifi:
        return InterfaceKind::wifi;
    case QNetworkInterface::Ieee80216:
    case QNetworkInterface::Phonet:
        return InterfaceKind::mobile;
    case QNetworkInterface::Virtual:
        return InterfaceKind::vpn;
    case QNetworkInterface::Loopback:
        return InterfaceKind::loopback;
    default:
        return InterfaceKind::other;
    }
}

QString kindOf(QNetworkInformation::TransportMedium medium)
{
    switch (medium) {
    case QNetworkInformation::TransportMedium::Ethernet:
        return InterfaceKind::ethernet;
    case QNetworkInformation::TransportMedium::WiFi:
        return InterfaceKind::wifi;
    case QNetworkInformation::TransportMedium::Cellular:
        return InterfaceKind::mobile;
    case QNetworkInformation::TransportMedium::Bluetooth:
        return InterfaceKind::bluetooth;
    default:
        return InterfaceKind::other;
    }
}

// The kinds of interfaces that are up, running and hold an address; loopback on request.
QStringList interfaceKinds(bool withLoopback)
{
    QStringList kinds;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const auto flags = iface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || iface.addressEntries().isEmpty())
            continue;
        const bool loopback = flags.testFlag(QNetworkInterface::IsLoopBack) || iface.type() == QNetworkInterface::Loopback;
        if (loopback && !withLoopback)
            continue;
        const QString kind = loopback ? InterfaceKind::loopback : kindOf(iface.type());
        if (!kinds.contains(kind))
            kinds.append(kind);
    }
    return kinds;
}

} // namespace

SystemNetworkInterfaceMonitor::~SystemNetworkInterfaceMonitor()
{
    stop();
}

QNetworkInformation *SystemNetworkInterfaceMonitor::information()
{
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    QNetworkInformation *info = QNetworkInformation::instance();
    return info && info->supports(QNetworkInformation::Feature::Reachability) ? info : nullptr;
}

NetworkInterfaceMonitor::Snapshot SystemNetworkInterfaceMonitor::activeInterfaces()
{
    const bool withLoopback = backendOnLoopback();
    QStringList kinds;
    QNetworkInformation *info = information();
    const auto reachability = info ? info->reachability() : QNetworkInformation::Reachability::Unknown;
    if (reachability == QNetworkInformation::Reachability::Disconnected) {
        if (withLoopback)
            kinds = interfaceKinds(true).filter(InterfaceKind::loopback);
    } else if (reachability != QNetworkInformation::Reachability::Unknown
               && info->supports(QNetworkInformation::Feature::TransportMedium)) {
        kinds.append(kindOf(info->transportMedium()));
        if (withLoopback)
            kinds.append(interfaceKinds(true).filter(InterfaceKind::loopback));
    } else {
        kinds = interfaceKinds(withLoopback);
        // The backend says the network works but names no interface we recognise.
        if (kinds.isEmpty() && reachability != QNetworkInformation::Reachability::Unknown)
            kinds.append(InterfaceKind::other);
    }
    if (kinds.isEmpty())
        kinds.append(InterfaceKind::none);
    return Snapshot{kinds, QString()};
}

bool SystemNetworkInterfaceMonitor::start(QString *error)
{
    stop();
    QNetworkInformation *info = information();
    if (!info) {
        if (error)
            *error = QStringLiteral("no network information backend");
        return false;
    }
    auto notify = [this] { emit interfacesChanged(activeInterfaces().kinds); };
    m_reachability = connect(info, &QNetworkInformation::reachabilityChanged, this, notify);
    if (info->supports(QNetworkInformation::Feature::TransportMedium))
        m_medium = connect(info, &QNetworkInformation::transportMediumChanged, this, notify);
    return true;
}

void SystemNetworkInterfaceMonitor::stop()
{
    disconnect(m_reachability);
    disconnect(m_medium);
}
