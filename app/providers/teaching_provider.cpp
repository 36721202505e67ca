#include "providers/teaching_provider.h"

void TeachingProvider::init(WebSocketService *)
{
    m_calls.append(QStringLiteral("init"));
}

void TeachingProvider::dispose()
{
    m_calls.append(QStringLiteral("dispose"));
}

void TeachingProvider::clear()
{
    m_calls.append(QStringLiteral("clear"));
    m_overviews.clear();
    emit changed();
}

QCoro::Task<void> TeachingProvider::fetchOverview(qint64 academyId, bool silent)
{
    m_calls.append(QStringLiteral("fetchOverview(%1,%2)").arg(academyId).arg(silent ? "silent" : "loud"));
    m_overviews.insert(academyId);
    co_return;
}

QCoro::Task<void> TeachingProvider::fetchAcademyAssignments(qint64 academyId)
{
    m_calls.append(QStringLiteral("fetchAcademyAssignments(%1)").arg(academyId));
    co_return;
}
