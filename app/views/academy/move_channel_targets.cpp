#include "views/academy/move_channel_targets.h"

int MoveChannelTargets::countForCat(const QList<ChannelGroup> &groups, std::optional<qint64> catId)
{
    for (const ChannelGroup &group : groups) {
        const std::optional<qint64> id = group.category ? std::optional<qint64>(group.category->id) : std::nullopt;
        if (id == catId)
            return int(group.channels.size());
    }
    return 0;
}

MoveChannelTargets MoveChannelTargets::snapshot(const Channel &channel, const QList<Category> &categories,
                                                const QList<ChannelGroup> &groups, const GroupLookup &lookup)
{
    MoveChannelTargets out;
    Target loose;
    loose.count = countForCat(groups, std::nullopt);
    loose.isCurrent = !channel.categoryId.has_value();
    out.targets.append(loose);

    for (const Category &category : categories) {
        Target t;
        t.catId = category.id;
        t.name = category.name;
        t.isPrivate = category.isPrivate;
        t.count = countForCat(groups, category.id);
        t.isCurrent = channel.categoryId == category.id;
        if (lookup.groupForCategory && category.id >= 1)
            t.ownedGroup = lookup.groupForCategory(category.id);
        if (!t.ownedGroup && lookup.groupById && category.groupId.value_or(0) >= 1)
            t.ownedGroup = lookup.groupById(*category.groupId);
        if (category.isPrivate || category.groupId.value_or(0) >= 1 || t.ownedGroup)
            out.showsInheritNotice = true;
        out.targets.append(t);
    }
    return out;
}
