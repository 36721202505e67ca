#include "providers/event_provider.h"

#include "services/api_client.h"

#include <QJsonObject>
#include <QPointer>

void EventProvider::init(WebSocketService *)
{
    m_calls.append(QStringLiteral("init"));
}

void EventProvider::dispose()
{
    m_calls.append(QStringLiteral("dispose"));
}

void EventProvider::clear()
{
    m_calls.append(QStringLiteral("clear"));
    m_loaded.clear();
    emit changed();
}

void EventProvider::setCurrentUserId(std::optional<qint64> userId)
{
    m_calls.append(QStringLiteral("setCurrentUserId(%1)").arg(userId ? QString::number(*userId) : QStringLiteral("none")));
}

QCoro::Task<void> EventProvider::fetchEvents(qint64 academyId, bool silent)
{
    m_calls.append(QStringLiteral("fetchEvents(%1,%2)").arg(academyId).arg(silent ? "silent" : "loud"));
    m_loaded.insert(academyId);
    for (const QVariantMap &event : serverEvents) {
        if (!getEventMapById(event.value(QStringLiteral("id")).toLongLong()))
            loadedEvents.append(event);
    }
    emit changed();
    co_return;
}

QCoro::Task<QVariantMap> EventProvider::getEventDetails(qint64 eventId)
{
    m_calls.append(QStringLiteral("getEventDetails(%1)").arg(eventId));
    if (eventId <= 0)
        co_return QVariantMap();
    const QString path = QStringLiteral("/api/v1/events/%1").arg(eventId);
    const ApiResponse response = co_await ApiClient::get(path);
    const QJsonObject event = response.json().value(QStringLiteral("event")).toObject();
    if (!response.isSuccess() || event.value(QStringLiteral("id")).toInteger() <= 0)
        co_return QVariantMap();
    co_return QVariantMap{{QStringLiteral("event"), event}};
}

std::optional<QVariantMap> EventProvider::getEventMapById(qint64 eventId) const
{
    for (const QVariantMap &event : loadedEvents) {
        if (event.value(QStringLiteral("id")).toLongLong() == eventId)
            return event;
    }
    return std::nullopt;
}
