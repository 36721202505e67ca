#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QStringList>

// Kinds of active network interface as reachability sees them; "none" stands for "no
// interface" and is dropped by the service.
namespace InterfaceKind {
inline const QString wifi = QStringLiteral("wifi");
inline const QString ethernet = QStringLiteral("ethernet");
inline const QString mobile = QStringLiteral("mobile");
inline const QString vpn = QStringLiteral("vpn");
inline const QString bluetooth = QStringLiteral("bluetooth");
inline const QString loopback = QStringLiteral("loopback");
inline const QString other = QStringLiteral("other");
inline const QString none = QStringLiteral("none");
} // namespace InterfaceKind

// The operating system's view of the active network interfaces: asked on demand, and told as
// events once started.
class KORVEL_APP_EXPORT NetworkInterfaceMonitor : public QObject {
    Q_OBJECT
public:
    struct Snapshot {
        QStringList kinds;
        QString error; // non-empty when the platform could not be asked
    };

    using QObject::QObject;

    virtual Snapshot activeInterfaces() = 0;
    // Starts the events; false, with the reason, when the platform offers none.
    virtual bool start(QString *error) = 0;
    virtual void stop() = 0;

signals:
    void interfacesChanged(const QStringList &kinds);
    void monitorError(const QString &error);
};
