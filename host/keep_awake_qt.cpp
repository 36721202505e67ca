#include "keep_awake_qt.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>

namespace {
const QString saverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString saverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
} // namespace

KeepAwakeQt::KeepAwakeQt(QDBusConnection bus, QObject *parent) : QObject(parent), m_bus(std::move(bus)) {}

KeepAwakeQt::~KeepAwakeQt()
{
    m_wanted = false;
    release();
}

void KeepAwakeQt::setEnabled(bool on)
{
    m_wanted = on;
    if (!on) {
        release();
        return;
    }
    if (m_cookie || m_pending)
        return;
    if (!m_bus.isConnected()) {
        qDebug() << "[KeepAwakeQt] no session bus; the display may sleep";
        return;
    }
    m_pending = true;
    QDBusMessage msg = QDBusMessage::createMethodCall(saverService, saverPath, saverService, QStringLiteral("Inhibit"));
    msg << QStringLiteral("Korvel") << QStringLiteral("A call is in progress");
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(msg), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        m_pending = false;
        QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            qDebug() << "[KeepAwakeQt] Inhibit failed:" << reply.error().name();
        } else {
            m_cookie = reply.value();
            // Turned off while the request was on its way.
            if (!m_wanted)
                release();
        }
        emit applied();
    });
}

void KeepAwakeQt::release()
{
    if (!m_cookie)
        return;
    QDBusMessage msg = QDBusMessage::createMethodCall(saverService, saverPath, saverService, QStringLiteral("UnInhibit"));
    msg << *m_cookie;
    m_cookie.reset();
    m_bus.asyncCall(msg);
}
