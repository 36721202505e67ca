#pragma once

#include "korvel_app_export.h"

#include <QString>
#include <QUrl>

// Settings of the outside GIF service: its API address (KORVEL_GIF_SERVICE_URL), the key it
// issued to this system (KORVEL_GIF_SERVICE_KEY; a secret: never logged or shown) and the
// registrable domain it serves media under (KORVEL_GIF_MEDIA_DOMAIN). Read once from the
// environment; tests and local runs replace them with the setters.
class KORVEL_APP_EXPORT MediaSettings {
public:
    static QUrl gifServiceUrl();
    static QString gifServiceKey();
    static QString gifMediaDomain();

    static void setGifServiceUrl(const QUrl &url);
    static void setGifServiceKey(const QString &key);
    static void setGifMediaDomain(const QString &domain);
    // Back to the environment's values.
    static void reset();

    static inline const QString defaultGifMediaDomain = QStringLiteral("klipy.com");
};
