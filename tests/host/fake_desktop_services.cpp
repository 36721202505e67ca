#include "fake_desktop_services.h"

#include <QDBusMessage>

FakeNotificationServer::FakeNotificationServer(QDBusConnection bus) : m_bus(bus)
{
    m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this, QDBusConnection::ExportAllSlots);
    m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

uint FakeNotificationServer::Notify(const QString &, uint replacesId, const QString &, const QString &summary,
                                    const QString &body, const QStringList &actions, const QVariantMap &, int)
{
    const uint id = replacesId ? replacesId : m_next++;
    shown.append({id, summary, body, actions});
    return id;
}

void FakeNotificationServer::CloseNotification(uint id) { closed.append(id); }

QStringList FakeNotificationServer::GetCapabilities()
{
    return markup ? QStringList{QStringLiteral("actions"), QStringLiteral("body-markup")} : QStringList{QStringLiteral("actions")};
}

void FakeNotificationServer::click(uint id, const QString &action)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                     QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
    signal << id << action;
    m_bus.send(signal);
}

FakeScreenSaver::FakeScreenSaver(QDBusConnection bus)
{
    bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), this, QDBusConnection::ExportAllSlots);
    bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
}

uint FakeScreenSaver::Inhibit(const QString &, const QString &)
{
    ++inhibits;
    return 4200 + uint(inhibits);
}

void FakeScreenSaver::UnInhibit(uint cookie) { released.append(cookie); }
