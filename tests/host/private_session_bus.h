#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>

// A private `dbus-daemon --session` for one test, so desktop services can be faked (or run)
// without touching the user's bus.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();

    bool ok() const { return !m_address.isEmpty(); }
    const QString &address() const { return m_address; }
    // A new named connection to the bus.
    QDBusConnection connect(const QString &name) const;

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};
