#include "views/academy/category_derived_values.h"

#include "providers/channel_provider.h"
#include "providers/member_provider.h"
#include "providers/voice_provider.h"
#include "utils/strict_id.h"

namespace {
constexpr qint64 kAdministrator = 0x80000000LL;
constexpr qint64 kManageAcademy = 0x8;
constexpr qint64 kManageGroups = 0x100000000LL;

bool isVoiceType(const QString &type)
{
    return type == QLatin1String("voice") || type == QLatin1String("stage") || type == QLatin1String("queue");
}

bool sameGroup(const std::optional<LearningGroupInfo> &a, const std::optional<LearningGroupInfo> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    return a->id == b->id && a->name == b->name && a->color == b->color && a->canManage == b->canManage
        && a->academyId == b->academyId;
}
} // namespace

CategoryDerivedValues::CategoryDerivedValues(QObject *parent) : QObject(parent)
{
    connect(this, &CategoryDerivedValues::inputsChanged, this, &CategoryDerivedValues::recompute);
}

void CategoryDerivedValues::setCategoryId(const QString &id)
{
    const std::optional<qint64> value = StrictId::positive(id);
    if (value == m_categoryId)
        return;
    m_categoryId = value;
    emit inputsChanged();
}

void CategoryDerivedValues::setCategoryGroupId(const QString &id)
{
    const std::optional<qint64> value = StrictId::positive(id);
    if (value == m_categoryGroupId)
        return;
    m_categoryGroupId = value;
    emit inputsChanged();
}

void CategoryDerivedValues::setChannels(const QVariantList &channels)
{
    if (channels == m_channels)
        return;
    m_channels = channels;
    m_channelIds.clear();
    m_voiceChannelIds.clear();
    for (const QVariant &value : channels) {
        const QVariantMap channel = value.toMap();
        const std::optional<qint64> id = StrictId::positive(channel.value(QStringLiteral("id")).toString());
        if (!id)
            continue;
        m_channelIds.append(*id);
        if (isVoiceType(channel.value(QStringLiteral("type")).toString()))
            m_voiceChannelIds.append(*id);
    }
    emit inputsChanged();
}

void CategoryDerivedValues::setUnreadCounts(const QVariantMap &counts)
{
    if (counts == m_unreadCounts)
        return;
    m_unreadCounts = counts;
    emit inputsChanged();
}

void CategoryDerivedValues::setSearching(bool searching)
{
    if (searching == m_searching)
        return;
    const bool before = shownCollapsed();
    m_searching = searching;
    if (before != shownCollapsed())
        emit collapsedChanged();
    emit inputsChanged();
}

void CategoryDerivedValues::setOwnerId(const QString &id)
{
    const qint64 value = StrictId::positive(id).value_or(0);
    if (value == m_ownerId)
        return;
    m_ownerId = value;
    emit inputsChanged();
}

void CategoryDerivedValues::setUserId(const QString &id)
{
    const std::optional<qint64> value = StrictId::positive(id);
    if (value == m_userId)
        return;
    m_userId = value;
    emit inputsChanged();
}

template<typename Store>
void CategoryDerivedValues::follow(QPointer<Store> &slot, QObject *store, void (CategoryDerivedValues::*handler)())
{
    Store *typed = qobject_cast<Store *>(store);
    if (typed == slot)
        return;
    if (slot)
        disconnect(slot, &Store::changed, this, nullptr);
    slot = typed;
    if (typed)
        connect(typed, &Store::changed, this, handler);
    emit inputsChanged();
}

QObject *CategoryDerivedValues::channelProvider() const { return m_channelStore; }
QObject *CategoryDerivedValues::voiceProvider() const { return m_voiceStore; }
QObject *CategoryDerivedValues::groupProvider() const { return m_groupStore; }
QObject *CategoryDerivedValues::memberProvider() const { return m_memberStore; }

void CategoryDerivedValues::setChannelProvider(QObject *store)
{
    follow(m_channelStore, store, &CategoryDerivedValues::recompute);
}

// The call engine changes often (speaking, mutes): only the voice count is read again.
void CategoryDerivedValues::setVoiceProvider(QObject *store)
{
    follow(m_voiceStore, store, &CategoryDerivedValues::recomputeVoice);
}

void CategoryDerivedValues::setGroupProvider(QObject *store)
{
    follow(m_groupStore, store, &CategoryDerivedValues::recompute);
}

void CategoryDerivedValues::setMemberProvider(QObject *store)
{
    follow(m_memberStore, store, &CategoryDerivedValues::recompute);
}

bool CategoryDerivedValues::canManageGroupFor(const LearningGroupInfo &group, qint64 ownerId, std::optional<qint64> userId,
                                              const MemberProvider *members)
{
    if (group.canManage)
        return true;
    if (!userId)
        return false;
    if (*userId == ownerId)
        return true;
    const std::optional<Member> member = members ? members->getMember(group.academyId, *userId) : std::nullopt;
    return member && member->hasPermission(kAdministrator | kManageAcademy | kManageGroups);
}

QVariantMap CategoryDerivedValues::ownedGroupMap() const
{
    if (!m_ownedGroup)
        return {};
    return {{QStringLiteral("id"), QString::number(m_ownedGroup->id)},
            {QStringLiteral("name"), m_ownedGroup->name},
            {QStringLiteral("color"), m_ownedGroup->color},
            {QStringLiteral("academyId"), QString::number(m_ownedGroup->academyId)},
            {QStringLiteral("canManage"), m_ownedGroup->canManage}};
}

void CategoryDerivedValues::recomputeVoice()
{
    int voice = 0;
    if (m_voiceStore) {
        for (qint64 id : std::as_const(m_voiceChannelIds))
            voice += int(m_voiceStore->getParticipants(id).size());
    }
    if (voice != m_voiceCount) {
        m_voiceCount = voice;
        ++m_changeCount;
        emit voiceCountChanged();
    }
}

void CategoryDerivedValues::recompute()
{
    int unread = 0;
    for (qint64 id : std::as_const(m_channelIds))
        unread += m_unreadCounts.value(QString::number(id)).toInt();
    if (unread != m_unreadCount) {
        m_unreadCount = unread;
        ++m_changeCount;
        emit unreadCountChanged();
    }
    recomputeVoice();

    const bool collapsedBefore = shownCollapsed();
    const bool collapsed = m_categoryId && m_channelStore && m_channelStore->isCategoryCollapsed(*m_categoryId);
    if (collapsed != m_collapsed) {
        m_collapsed = collapsed;
        ++m_changeCount;
        emit collapsedChanged();
    } else if (collapsedBefore != shownCollapsed()) {
        emit collapsedChanged();
    }

    std::optional<LearningGroupInfo> group;
    if (m_categoryId && m_groupStore) {
        if (m_categoryGroupId)
            group = m_groupStore->getGroupById(*m_categoryGroupId);
        if (!group)
            group = m_groupStore->findGroupForCategory(*m_categoryId);
    }
    const bool canManage = group && canManageGroupFor(*group, m_ownerId, m_userId, m_memberStore);
    if (!sameGroup(group, m_ownedGroup) || canManage != m_canManageGroup) {
        m_ownedGroup = group;
        m_canManageGroup = canManage;
        ++m_changeCount;
        emit ownedGroupChanged();
    }
}

void CategoryDerivedValues::toggleCollapsed()
{
    if (m_categoryId && m_channelStore)
        m_channelStore->toggleCategoryCollapsed(*m_categoryId);
}
