#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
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
    explicit EventProvider(QObject *parent = nullptr) : QObject(parent) {}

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
    std::optional<QVariantMap> getEventById(qint64 eventId) const;

    const QStringList &calls() const { return m_calls; }

signals:
    void changed();
    void onLiveEventStarted(const QVariantMap &event);
    void onLiveEventEnded(const QVariantMap &event);

private:
    QStringList m_calls;
    QSet<qint64> m_loaded;
};
