#include "desktop_notifier_qt.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QVariantMap>

namespace {
const QString notifyService = QStringLiteral("org.freedesktop.Notifications");
const QString notifyPath = QStringLiteral("/org/freedesktop/Notifications");
} // namespace

DesktopNotifierQt::DesktopNotifierQt(QDBusConnection bus, QObject *parent) : QObject(parent), m_bus(std::move(bus))
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(notifyService, notifyPath, notifyService, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(notifyService, notifyPath, notifyService, QStringLiteral("NotificationClosed"), this,
                  SLOT(onClosed(uint, uint)));
    auto *caps = new QDBusPendingCallWatcher(
        m_bus.asyncCall(QDBusMessage::createMethodCall(notifyService, notifyPath, notifyService, QStringLiteral("GetCapabilities"))),
        this);
    connect(caps, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        QDBusPendingReply<QStringList> reply = *w;
        if (!reply.isError())
            m_markup = reply.value().contains(QStringLiteral("body-markup"));
    });
}

QString DesktopNotifierQt::plainBody(const QString &body, bool serverReadsMarkup)
{
    return serverReadsMarkup ? body.toHtmlEscaped() : body;
}

void DesktopNotifierQt::show(const QString &title, const QString &body, std::function<void(bool)> done)
{
    // A call on a missing bus never finishes: answer at once.
    if (!m_bus.isConnected()) {
        qDebug() << "[DesktopNotifierQt] no session bus; notification not shown";
        if (done)
            done(false);
        return;
    }
    QDBusMessage msg = QDBusMessage::createMethodCall(notifyService, notifyPath, notifyService, QStringLiteral("Notify"));
    msg << QStringLiteral("Korvel") << m_id << QString() << title << plainBody(body, m_markup)
        << QStringList{QStringLiteral("default"), QStringLiteral("Open")} << QVariantMap() << int(-1);
    const quint64 generation = ++m_generation;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(msg), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, generation, done](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        QDBusPendingReply<uint> reply = *w;
        const bool ok = !reply.isError();
        if (!ok)
            qDebug() << "[DesktopNotifierQt] Notify failed:" << reply.error().name();
        else if (generation == m_generation)
            m_id = reply.value();
        if (done)
            done(ok);
    });
}

void DesktopNotifierQt::close()
{
    if (m_id == 0)
        return;
    QDBusMessage msg = QDBusMessage::createMethodCall(notifyService, notifyPath, notifyService, QStringLiteral("CloseNotification"));
    msg << m_id;
    m_id = 0;
    m_bus.asyncCall(msg);
}

void DesktopNotifierQt::onActionInvoked(uint id, const QString &action)
{
    if (id == 0 || id != m_id || action != QLatin1String("default"))
        return;
    m_id = 0;
    emit clicked();
}

void DesktopNotifierQt::onClosed(uint id, uint)
{
    if (id != 0 && id == m_id)
        m_id = 0;
}
