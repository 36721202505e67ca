#pragma once

#include "korvel_app_export.h"

#include <QQuickAsyncImageProvider>
#include <QString>

class QQmlEngine;

// Network pictures for QML's Image: "image://korvel-network/<address as base64url>", decoded off
// the UI thread to the item's sourceSize through the same disk cache and decoded-image cache as
// AppNetworkImage. An answer that fails to load ends with an error text, never a crash.
class KORVEL_APP_EXPORT AppImageProvider : public QQuickAsyncImageProvider {
public:
    static inline const QString providerId = QStringLiteral("korvel-network");

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    // The Image source for a network address ("" for an empty one).
    static QString sourceFor(const QString &url);
    static QString urlFromId(const QString &id);
    // Adds the provider to `engine` once.
    static void installInto(QQmlEngine *engine);
};
