#pragma once

#include "utils/platform_text_scale.h"

#include <QDBusMessage>
#include <QString>

// The desktop's "text-scaling-factor" (namespace "org.gnome.desktop.interface") read
// asynchronously from the desktop portal's settings over the session bus and followed through
// its SettingChanged signal. Without a portal, or on a desktop that does not publish it, 1.0.
class KORVEL_APP_EXPORT PortalPlatformTextScale final : public PlatformTextScale {
    Q_OBJECT
public:
    // The bus service is a parameter so tests can run a portal of their own on a private bus.
    explicit PortalPlatformTextScale(const QString &service = QStringLiteral("org.freedesktop.portal.Desktop"),
                                     QObject *parent = nullptr);

    // True once the portal answered the first read (or refused it).
    bool hasAnswered() const { return m_answered; }

    Q_SLOT void onSettingChanged(const QDBusMessage &message);

signals:
    void answered();

private:
    void apply(const QVariant &value);

    QString m_service;
    bool m_answered = false;
};
