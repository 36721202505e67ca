#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Stands in for the main window's routes from a clicked notification until that window exists:
// each payload is recorded as one line ("open dm partner_id=7 message_id=9", "open notices")
// and nothing is opened. The start-up installs it as the notification services' router.
class KORVEL_APP_EXPORT NotificationPayloadRouterStandIn : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList routes READ routes NOTIFY routesChanged)
    Q_PROPERTY(QString lastRoute READ lastRoute NOTIFY routesChanged)

public:
    static NotificationPayloadRouterStandIn &instance();
    static NotificationPayloadRouterStandIn *create(QQmlEngine *, QJSEngine *);
    // Sets the notification services' router and the inbox's "open notices" to this stand-in.
    static void install();

    // The line a payload is recorded as: "open " + its type, then its ids and URL by key.
    static QString describe(const QVariantMap &payload);

    void route(const QVariantMap &payload);
    void openNotices();
    QStringList routes() const { return m_routes; }
    QString lastRoute() const { return m_routes.isEmpty() ? QString() : m_routes.constLast(); }
    void clear();

signals:
    void routesChanged();

private:
    // QML takes the process's instance through create().
    NotificationPayloadRouterStandIn() = default;

    QStringList m_routes;
};
