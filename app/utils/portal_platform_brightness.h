#pragma once

#include "utils/platform_brightness.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QString>

// The desktop portal's appearance setting (org.freedesktop.appearance "color-scheme": 1 prefers
// dark, 2 prefers light, 0 no preference) read asynchronously over the session bus and followed
// through the portal's SettingChanged signal. Without a portal it stays light.
class KORVEL_APP_EXPORT PortalPlatformBrightness final : public PlatformBrightness {
    Q_OBJECT
public:
    // The bus service is a parameter so tests can run a portal of their own on a private bus.
    explicit PortalPlatformBrightness(const QString &service = QStringLiteral("org.freedesktop.portal.Desktop"),
                                      QObject *parent = nullptr);

    // True once the portal answered the first read (or refused it).
    bool hasAnswered() const { return m_answered; }

    // The portal's SettingChanged signal, read from the whole message.
    Q_SLOT void onSettingChanged(const QDBusMessage &message);

signals:
    void answered();

private:
    void apply(const QVariant &value);

    QString m_service;
    bool m_answered = false;
};
