#include "utils/portal_platform_brightness.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDebug>

namespace {

const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// The portal wraps the value in one or two variants depending on its version.
QVariant unwrapPortalValue(QVariant value)
{
    for (int depth = 0; depth < 3 && value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>(); ++depth)
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

} // namespace

PortalPlatformBrightness::PortalPlatformBrightness(const QString &service, QObject *parent)
    : PlatformBrightness(parent), m_service(service)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        m_answered = true;
        return;
    }
    if (!bus.connect(m_service, kPortalPath, kPortalSettings, QStringLiteral("SettingChanged"), this,
                     SLOT(onSettingChanged(QDBusMessage))))
        qDebug() << "[PlatformBrightness] cannot follow the portal's changes";
    QDBusMessage read = QDBusMessage::createMethodCall(m_service, kPortalPath, kPortalSettings, QStringLiteral("Read"));
    read << kAppearance << kColorScheme;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(read, 2000), this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        const QDBusPendingReply<QVariant> reply = *call;
        if (reply.isError())
            qDebug().noquote() << "[PlatformBrightness] portal unavailable: " + reply.error().name();
        else
            apply(reply.value());
        call->deleteLater();
        m_answered = true;
        emit answered();
    });
}

void PortalPlatformBrightness::onSettingChanged(const QDBusMessage &message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() == 3 && arguments[0].toString() == kAppearance && arguments[1].toString() == kColorScheme)
        apply(arguments[2]);
}

void PortalPlatformBrightness::apply(const QVariant &value)
{
    const QVariant scheme = unwrapPortalValue(value);
    bool ok = false;
    const uint preference = scheme.toUInt(&ok);
    if (ok)
        setDark(preference == 1);
}
