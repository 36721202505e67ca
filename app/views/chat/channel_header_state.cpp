#include "views/chat/channel_header_state.h"

#include "views/academy/category_derived_values.h"
#include "views/academy/sidebar_dialogs_stand_in.h"
#include "views/chat/channel_header_rules.h"
#include "views/chat/store_follow.h"
#include "utils/channel_icons.h"
#include "utils/strict_id.h"

ChannelHeaderState::ChannelHeaderState(QObject *parent) : QObject(parent)
{
    recompute();
}

void ChannelHeaderState::setChannel(const QVariant &channel)
{
    if (channel.canConvert<Channel>() && channel.metaType() == QMetaType::fromType<Channel>()) {
        m_channel = channel.value<Channel>();
    } else {
        // A plain object (tests, views that hold no record): the fields the bar reads.
        const QVariantMap map = channel.toMap();
        Channel c;
        c.id = map.value(QStringLiteral("id")).toString().toLongLong();
        c.academyId = map.value(QStringLiteral("academyId")).toString().toLongLong();
        c.name = map.value(QStringLiteral("name")).toString();
        c.type = map.value(QStringLiteral("type")).toString();
        c.topic = map.value(QStringLiteral("topic")).toString();
        if (const qint64 groupId = map.value(QStringLiteral("groupId")).toString().toLongLong(); groupId > 0)
            c.groupId = groupId;
        if (const QString groupName = map.value(QStringLiteral("groupName")).toString(); !groupName.isEmpty())
            c.groupName = groupName;
        m_channel = c;
    }
    emit inputsChanged();
    recompute();
}

void ChannelHeaderState::setGroupProviderObject(QObject *object)
{
    if (followStore(this, m_groups, qobject_cast<GroupProvider *>(object), &ChannelHeaderState::recompute)) {
        emit inputsChanged();
        recompute();
    }
}

void ChannelHeaderState::setVoiceProviderObject(QObject *object)
{
    if (followStore(this, m_voice, qobject_cast<VoiceProvider *>(object), &ChannelHeaderState::recompute)) {
        emit inputsChanged();
        recompute();
    }
}

void ChannelHeaderState::setMemberProviderObject(QObject *object)
{
    if (followStore(this, m_members, qobject_cast<MemberProvider *>(object), &ChannelHeaderState::recompute)) {
        emit inputsChanged();
        recompute();
    }
}

void ChannelHeaderState::setAcademyOwnerId(const QString &id)
{
    if (id == m_academyOwnerId)
        return;
    m_academyOwnerId = id;
    emit inputsChanged();
}

void ChannelHeaderState::setSelfId(const QString &id)
{
    if (id == m_selfId)
        return;
    m_selfId = id;
    emit inputsChanged();
}

void ChannelHeaderState::setRulesChannel(bool value)
{
    if (value == m_rules)
        return;
    m_rules = value;
    emit inputsChanged();
    recompute();
}

void ChannelHeaderState::recompute()
{
    const qint64 channelGroupId = m_channel.groupId.value_or(0);
    std::optional<LearningGroupInfo> group;
    if (m_groups && channelGroupId > 0)
        group = m_groups->getGroupById(channelGroupId);
    if (!group && m_groups)
        group = m_groups->findGroupForChannel(m_channel.id, channelGroupId);
    // A group found once stays while the store has no answer (a reload in progress).
    if (!group && m_group && (m_group->id == channelGroupId || channelGroupId == 0) && m_group->academyId == m_channel.academyId)
        group = m_group;

    std::optional<GroupChannelRole> role;
    if (group && m_channel.id > 0) {
        if (group->assignmentsChannelId == m_channel.id)
            role = GroupChannelRole::assignments;
        else if (group->announcementsChannelId == m_channel.id)
            role = GroupChannelRole::announcements;
    }
    ChannelIconOptions options;
    options.groupRole = role;
    options.isRulesChannel = m_rules;

    m_group = group;
    m_groupId = group ? group->id : channelGroupId;
    m_groupName = group && !group->name.isEmpty() ? group->name : m_channel.groupName.value_or(QString());
    m_icon = resolveChannelIcon(m_channel, options);
    m_roleTooltip = role && !m_rules ? groupChannelRoleLabel(AppLocalizations::current(), *role) : QString();

    if (m_channel.isVoiceOrStage()) {
        ChannelHeaderRules::VoiceSubtitleInput input;
        input.hasCallEngine = !m_voice.isNull();
        input.connectedHere = m_voice && m_voice->currentVoiceChannelId == m_channel.id;
        input.participantCount = m_voice ? int(m_voice->getParticipants(m_channel.id).size()) : 0;
        input.isQueue = m_channel.isQueue();
        input.channelTopic = m_channel.topic;
        // The queue's topic, the room's live topic and the channel's live event come with the call
        // views and the event store; until then the channel's own topic stands.
        m_subtitle = ChannelHeaderRules::voiceSubtitle(input);
    } else if (m_channel.type == QLatin1StringView("forum")) {
        m_subtitle = m_channel.topic.trimmed();
    } else {
        m_subtitle.clear();
    }
    emit changed();
}

void ChannelHeaderState::openGroup()
{
    openGroupTask();
}

QCoro::Task<void> ChannelHeaderState::openGroupTask()
{
    if (!m_groups || m_groupId <= 0)
        co_return;
    QPointer<ChannelHeaderState> self(this);
    const qint64 groupId = m_groupId;
    std::optional<LearningGroupInfo> group = m_groups->getGroupById(groupId);
    if (!group)
        group = m_group;
    if (!group) {
        const qint64 academyId = m_channel.academyId;
        co_await m_groups->fetchGroups(academyId, true);
        if (!self || !m_groups)
            co_return;
        group = m_groups->getGroupById(groupId);
    }
    if (!group)
        co_return;
    const qint64 ownerId = StrictId::positive(m_academyOwnerId).value_or(0);
    const std::optional<qint64> userId = StrictId::positive(m_selfId);
    const bool mayManage = CategoryDerivedValues::canManageGroupFor(*group, ownerId, userId, m_members);
    SidebarDialogsStandIn::showGroupDetails(QString::number(group->id), mayManage);
}

QString ChannelHeaderState::unreadBadge(int count) const
{
    return ChannelHeaderRules::unreadBadge(count);
}

int ChannelHeaderState::sidePadding(bool isMobile, double width) const
{
    return ChannelHeaderRules::sidePadding(isMobile, width);
}
