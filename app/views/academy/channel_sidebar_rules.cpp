#include "views/academy/channel_sidebar_rules.h"

namespace ChannelSidebarRules {
namespace {
constexpr qint64 kManageChannels = 0x2;
constexpr qint64 kCreateChannels = 0x1000000;

bool contains(const QString &text, const QString &query)
{
    return text.toLower().contains(query);
}
} // namespace

GroupLookup GroupLookup::of(const GroupProvider *store)
{
    if (!store)
        return {};
    return {[store](qint64 id) { return store->getGroupById(id); },
            [store](qint64 id) { return store->findGroupForCategory(id); },
            [store](qint64 id) { return store->findGroupForProtectedChannel(id); }};
}

Rights rightsOf(qint64 ownerId, std::optional<qint64> userId, const std::optional<Member> &member)
{
    if (userId && *userId == ownerId)
        return {true, true};
    if (!userId || !member)
        return {};
    const bool manage = member->hasPermission(kManageChannels);
    return {manage, manage || member->hasPermission(kCreateChannels)};
}

bool canManageChannel(const Rights &rights, const Channel &channel, const GroupLookup &groups)
{
    if (rights.manageChannels)
        return true;
    if (!channel.groupId || *channel.groupId <= 0 || !groups.exists())
        return false;
    const std::optional<LearningGroupInfo> group = groups.byId(*channel.groupId);
    return group && group->canManage;
}

bool isProtectedChannel(qint64 channelId, const GroupLookup &groups)
{
    return groups.exists() && groups.forProtectedChannel(channelId).has_value();
}

std::optional<LearningGroupInfo> groupShowingCategory(const Category &category, const GroupLookup &groups)
{
    if (!groups.exists())
        return std::nullopt;
    if (category.groupId && *category.groupId >= 1) {
        if (auto group = groups.byId(*category.groupId))
            return group;
    }
    return groups.forCategory(category.id);
}

std::optional<LearningGroupInfo> groupCreatingInCategory(const Category &category, const GroupLookup &groups)
{
    if (!groups.exists())
        return std::nullopt;
    if (auto group = groups.forCategory(category.id))
        return group;
    if (category.groupId && *category.groupId >= 1)
        return groups.byId(*category.groupId);
    return std::nullopt;
}

QString normalizedQuery(const QString &text)
{
    return text.trimmed().toLower();
}

QList<ChannelGroup> filterGroups(const QList<ChannelGroup> &groups, const QString &query, const Rights &rights,
                                 const GroupLookup &lookup)
{
    QList<ChannelGroup> out;
    if (!query.isEmpty()) {
        for (const ChannelGroup &group : groups) {
            ChannelGroup matched{group.category, {}};
            for (const Channel &channel : group.channels) {
                if (contains(channel.name, query) || contains(channel.topic, query))
                    matched.channels.append(channel);
            }
            if (!matched.channels.isEmpty())
                out.append(std::move(matched));
            else if (group.category && contains(group.category->name, query))
                out.append(group);
        }
        return out;
    }
    if (rights.manageChannels || rights.createChannels)
        return groups;
    for (const ChannelGroup &group : groups) {
        if (!group.category || !group.channels.isEmpty()) {
            out.append(group);
            continue;
        }
        const std::optional<LearningGroupInfo> owner = groupShowingCategory(*group.category, lookup);
        if (owner && owner->canManage)
            out.append(group);
    }
    return out;
}

std::optional<Channel> firstChannel(const QList<ChannelGroup> &groups)
{
    for (const ChannelGroup &group : groups) {
        if (!group.channels.isEmpty())
            return group.channels.first();
    }
    return std::nullopt;
}

EscapeOutcome escapeOutcome(const QString &query, bool fieldHasFocus)
{
    if (!query.isEmpty())
        return EscapeOutcome::ClearQuery;
    return fieldHasFocus ? EscapeOutcome::DropFocus : EscapeOutcome::Ignored;
}

SectionPlace sectionPlace(const QList<ChannelGroup> &shown, int index, bool searching)
{
    if (searching)
        return {true, true};
    if (index < 0 || index >= shown.size() || !shown[index].category)
        return {};
    std::optional<qint64> first;
    std::optional<qint64> last;
    for (const ChannelGroup &group : shown) {
        if (!group.category)
            continue;
        if (!first)
            first = group.category->id;
        last = group.category->id;
    }
    const qint64 id = shown[index].category->id;
    return {first == id, last == id};
}

} // namespace ChannelSidebarRules
