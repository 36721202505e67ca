#pragma once

#include "korvel_app_export.h"
#include "models/academy_event.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QSet>
#include <QStringList>
#include <QHash>
#include <QVariantMap>

class WebSocketService;

// Stand-in for the teaching store until its issue lands: the members the main window calls,
// each recorded in calls(); an overview load completes at once and is then held.
class KORVEL_APP_EXPORT TeachingProvider : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit TeachingProvider(QObject *parent = nullptr);
    ~TeachingProvider() override;

    void init(WebSocketService *socket);
    void dispose();
    void clear();
    QCoro::Task<void> fetchOverview(qint64 academyId, bool silent = false);
    bool hasOverview(qint64 academyId) const { return m_overviews.contains(academyId); }
    QCoro::Task<void> fetchAcademyAssignments(qint64 academyId);
    // Scripted records the live notices read: the cached assignments by id ("title",
    // "grading_scale") and the events' feedback boards by event id.
    QHash<qint64, QVariantMap> cachedAssignments;
    QHash<qint64, QVariantMap> feedbackBoards;
    std::optional<QVariantMap> findCachedAssignmentById(qint64, qint64 assignmentId) const
    {
        const auto it = cachedAssignments.constFind(assignmentId);
        return it == cachedAssignments.cend() ? std::nullopt : std::optional<QVariantMap>(*it);
    }
    std::optional<QVariantMap> getEventFeedbackMap(qint64 eventId) const
    {
        const auto it = feedbackBoards.constFind(eventId);
        return it == feedbackBoards.cend() ? std::nullopt : std::optional<QVariantMap>(*it);
    }

    const QStringList &calls() const { return m_calls; }

    // What the event embed cards use (teaching_provider_feedback.cpp).
    static TeachingProvider *current();
    std::optional<EventFeedbackBoard> getEventFeedback(qint64 eventId) const;
    // GET /api/v1/events/{id}/feedback (with "?session_id=" for a session of 1 or above); one
    // shared request per event and session; the board is kept on success.
    QCoro::Task<void> fetchEventFeedback(qint64 eventId, bool quiet, std::optional<qint64> sessionId);
    const QString &lastError() const { return m_lastError; }

signals:
    void changed();
    void onSubmissionUpdated(const QVariantMap &record);
    void onAssignmentUpsert(const QVariantMap &record);
    void onGradeUpsert(const QVariantMap &record);
    void onFeedbackUpdated(const QVariantMap &record);

private:
    QStringList m_calls;
    QSet<qint64> m_overviews;
    QHash<qint64, EventFeedbackBoard> m_boards;
    QSet<QString> m_boardFlights;
    QHash<qint64, quint64> m_boardGeneration;
    QString m_lastError;
};
