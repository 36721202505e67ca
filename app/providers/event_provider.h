#pragma once

#include "korvel_app_export.h"
#include "models/academy_event.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class WebSocketService;

// Stand-in for the event store until its issue lands: the members the main window calls, each
// recorded in calls(), answering "no events". Loads complete at once and mark the academy loaded.
class KORVEL_APP_EXPORT EventProvider : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit EventProvider(QObject *parent = nullptr);
    ~EventProvider() override;

    void init(WebSocketService *socket);
    void dispose();
    void clear();
    void setCurrentUserId(std::optional<qint64> userId);
    QCoro::Task<void> fetchEvents(qint64 academyId, bool silent = false);
    bool hasLoaded(qint64 academyId) const { return m_loaded.contains(academyId); }
    // The event's details from GET /api/v1/events/{id}: {"event": object} when found, else empty.
    QCoro::Task<QVariantMap> getEventDetails(qint64 eventId);
    // The loaded events ("id", "academy_id", "channel_id", "teacher_id", "title"...); tests
    // script them, and what `fetchEvents` brings (`serverEvents`) joins them.
    QList<QVariantMap> loadedEvents;
    QList<QVariantMap> serverEvents;
    std::optional<QVariantMap> getEventMapById(qint64 eventId) const;

    const QStringList &calls() const { return m_calls; }

    // What the event embed cards use (event_provider_cards.cpp). The last created store, or
    // nullptr once it is gone.
    static EventProvider *current();
    std::optional<AcademyEvent> getEventById(qint64 eventId) const;
    bool isEventDeleted(qint64 eventId) const { return m_deleted.contains(eventId); }
    // The event details were loaded: the store keeps the record and the cards' cache the JSON.
    void storeEventJson(qint64 eventId, const QJsonObject &json);
    // EVENT_START, EVENT_END, EVENT_ENROLL, EVENT_UNENROLL and the like: the cards reload.
    void eventChanged(qint64 eventId);
    // The event is gone everywhere: marked deleted first, then the cards are told.
    void removeEvent(qint64 eventId);

signals:
    void changed();
    void onLiveEventStarted(const QVariantMap &event);
    void onLiveEventEnded(const QVariantMap &event);

private:
    QStringList m_calls;
    QSet<qint64> m_loaded;
    QHash<qint64, AcademyEvent> m_events;
    QSet<qint64> m_deleted;
};
