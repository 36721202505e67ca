#include "utils/portal_platform_text_scale.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDebug>

namespace {

const QString kTextScalePortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kTextScalePortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kDesktopInterface = QStringLiteral("org.gnome.desktop.interface");
const QString kTextScalingFactor = QStringLiteral("text-scaling-factor");

// The portal wraps the value in one or two variants depending on its version.
QVariant unwrapTextScaleValue(QVariant value)
{
    for (int depth = 0; depth < 3 && value.userType() == qMetaTypeId<QDBusVariant>(); ++depth)
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

} // namespace

PortalPlatformTextScale::PortalPlatformTextScale(const QString &service, QObject *parent)
    : PlatformTextScale(parent), m_service(service)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        m_answered = true;
        return;
    }
    if (!bus.connect(m_service, kTextScalePortalPath, kTextScalePortalSettings, QStringLiteral("SettingChanged"), this,
                     SLOT(onSettingChanged(QDBusMessage))))
        qDebug() << "[PlatformTextScale] cannot follow the portal's changes";
    QDBusMessage read =
        QDBusMessage::createMethodCall(m_service, kTextScalePortalPath, kTextScalePortalSettings, QStringLiteral("Read"));
    read << kDesktopInterface << kTextScalingFactor;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(read, 2000), this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        const QDBusPendingReply<QVariant> reply = *call;
        if (reply.isError())
            qDebug().noquote() << "[PlatformTextScale] no text scale from the portal: " + reply.error().name();
        else
            apply(reply.value());
        call->deleteLater();
        m_answered = true;
        emit answered();
    });
}

void PortalPlatformTextScale::onSettingChanged(const QDBusMessage &message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() == 3 && arguments[0].toString() == kDesktopInterface && arguments[1].toString() == kTextScalingFactor)
        apply(arguments[2]);
}

void PortalPlatformTextScale::apply(const QVariant &value)
{
    setFactor(factorFromSetting(unwrapTextScaleValue(value)));
}
