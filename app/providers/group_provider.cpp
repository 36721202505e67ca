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

namespace {
template<typename Match>
std::optional<LearningGroupInfo> findGroup(const QHash<qint64, QList<LearningGroupInfo>> &groups, Match match)
{
    for (const QList<LearningGroupInfo> &list : groups)
        for (const LearningGroupInfo &group : list)
            if (match(group))
                return group;
    return std::nullopt;
}
} // namespace

std::optional<LearningGroupInfo> GroupProvider::getGroupById(qint64 groupId) const
{
    if (groupId < 1)
        return std::nullopt;
    return findGroup(groups, [groupId](const LearningGroupInfo &g) { return g.id == groupId; });
}

std::optional<LearningGroupInfo> GroupProvider::findGroupForCategory(qint64 categoryId) const
{
    if (categoryId < 1)
        return std::nullopt;
    return findGroup(groups, [categoryId](const LearningGroupInfo &g) { return g.categoryId == categoryId; });
}

std::optional<LearningGroupInfo> GroupProvider::findGroupForProtectedChannel(qint64 channelId) const
{
    if (channelId < 1)
        return std::nullopt;
    return findGroup(groups, [channelId](const LearningGroupInfo &g) {
        return g.announcementsChannelId == channelId || g.assignmentsChannelId == channelId;
    });
}

std::optional<LearningGroupInfo> GroupProvider::findGroupForChannel(qint64 channelId, qint64 channelGroupId) const
{
    if (auto byId = getGroupById(channelGroupId))
        return byId;
    return findGroupForProtectedChannel(channelId);
}
