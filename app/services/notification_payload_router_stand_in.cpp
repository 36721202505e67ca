#include "services/notification_payload_router_stand_in.h"

#include "services/local_notification_service.h"
#include "services/system_notification_service.h"

#include <QDebug>
#include <QQmlEngine>

NotificationPayloadRouterStandIn &NotificationPayloadRouterStandIn::instance()
{
    static NotificationPayloadRouterStandIn *router = new NotificationPayloadRouterStandIn();
    return *router;
}

NotificationPayloadRouterStandIn *NotificationPayloadRouterStandIn::create(QQmlEngine *, QJSEngine *)
{
    NotificationPayloadRouterStandIn *router = &instance();
    QQmlEngine::setObjectOwnership(router, QQmlEngine::CppOwnership);
    return router;
}

void NotificationPayloadRouterStandIn::install()
{
    LocalNotificationService::instance().setOnNotificationPayloadTapped(
        [](const QVariantMap &payload) { instance().route(payload); });
    SystemNotificationService::instance().onOpenNotices = [] { instance().openNotices(); };
}

QString NotificationPayloadRouterStandIn::describe(const QVariantMap &payload)
{
    QString type = payload.value(QStringLiteral("type")).toString();
    if (type.isEmpty())
        type = payload.value(QStringLiteral("nav_type"), payload.value(QStringLiteral("navType"))).toString();
    QString line = QStringLiteral("open ") + (type.isEmpty() ? QStringLiteral("general") : type);
    // QVariantMap iterates by key, so the line is stable.
    for (auto it = payload.cbegin(); it != payload.cend(); ++it) {
        if (it.key().endsWith(QLatin1String("_id")) || it.key() == QLatin1String("action_url"))
            line += QLatin1Char(' ') + it.key() + QLatin1Char('=') + it.value().toString();
    }
    return line;
}

void NotificationPayloadRouterStandIn::route(const QVariantMap &payload)
{
    m_routes.append(describe(payload));
    // The type only: an action URL may carry a secret.
    qDebug().noquote() << QStringLiteral("[NotificationPayloadRouterStandIn] routed ") + m_routes.constLast().section(QLatin1Char(' '), 1, 1);
    emit routesChanged();
}

void NotificationPayloadRouterStandIn::openNotices()
{
    m_routes.append(QStringLiteral("open notices"));
    emit routesChanged();
}

void NotificationPayloadRouterStandIn::clear()
{
    m_routes.clear();
    emit routesChanged();
}
