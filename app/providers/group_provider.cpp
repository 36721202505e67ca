#include "providers/group_provider.h"

void GroupProvider::init(WebSocketService *)
{
    m_calls.append(QStringLiteral("init"));
}

void GroupProvider::dispose()
{
    m_calls.append(QStringLiteral("dispose"));
}

void GroupProvider::clear()
{
    m_calls.append(QStringLiteral("clear"));
    m_loaded.clear();
    groups.clear();
    emit changed();
}

QCoro::Task<void> GroupProvider::fetchGroups(qint64 academyId, bool silent)
{
    m_calls.append(QStringLiteral("fetchGroups(%1,%2)").arg(academyId).arg(silent ? "silent" : "loud"));
    if (academyId >= 1)
        m_loaded.insert(academyId);
    co_return;
}

QList<LearningGroupInfo> GroupProvider::groupsForAcademy(qint64 academyId) const
{
    return groups.value(academyId);
}

std::optional<LearningGroupInfo> GroupProvider::findGroupForAssignmentsChannel(qint64 channelId) const
{
    for (const QList<LearningGroupInfo> &list : groups)
        for (const LearningGroupInfo &group : list)
            if (group.educationEnabled && group.assignmentsChannelId == channelId)
                return group;
    return std::nullopt;
}
