#include "providers/channel_organize_rules.h"

namespace ChannelOrganizeRules {

std::optional<int> dragTarget(int count, int oldIndex, int newIndex)
{
    if (oldIndex < 0 || oldIndex >= count)
        return std::nullopt;
    if (newIndex > oldIndex)
        --newIndex;
    if (newIndex < 0 || newIndex >= count)
        return std::nullopt;
    return newIndex;
}

std::optional<int> stepTarget(int count, int index, int step)
{
    if (index < 0 || index >= count)
        return std::nullopt;
    const int target = index + step;
    if (target < 0 || target >= count)
        return std::nullopt;
    return target;
}

namespace {
// The owning group's id, else the category's own group id when it names one.
std::optional<qint64> owningGroupId(const std::optional<Category> &category, const std::optional<OwningGroup> &group)
{
    if (group && group->id >= 1)
        return group->id;
    if (category && category->groupId && *category->groupId >= 1)
        return category->groupId;
    return std::nullopt;
}
} // namespace

MoveDecision decideMove(const MoveInput &input)
{
    const Channel &channel = input.channel;
    MoveDecision d;
    d.groupId = channel.groupId;
    d.groupName = channel.groupName;

    const std::optional<qint64> sourceGroupId = owningGroupId(input.sourceCategory, input.sourceGroup);
    const std::optional<qint64> targetGroupId = owningGroupId(input.targetCategory, input.targetGroup);
    if (targetGroupId) {
        if (channel.groupId != targetGroupId) {
            d.joinedGroup = true;
            d.groupId = targetGroupId;
            const bool hasGroupName = input.targetGroup && !input.targetGroup->name.isEmpty();
            d.groupName = hasGroupName ? input.targetGroup->name
                                       : (input.targetCategory ? input.targetCategory->name : QString());
        }
    } else if (sourceGroupId && channel.groupId == sourceGroupId) {
        d.leftGroup = true;
        d.groupId.reset();
        d.groupName.reset();
    }

    const bool targetPrivate = (input.targetGroup && (input.targetGroup->isPrivate || input.targetGroup->isPaid))
        || (input.targetCategory && input.targetCategory->isPrivate);
    const bool endsWithoutGroup = !d.groupId || *d.groupId < 1;
    const bool sourcePrivate = input.sourceCategory && input.sourceCategory->isPrivate;
    if (targetPrivate)
        d.isPrivate = true;
    else if (endsWithoutGroup)
        d.isPrivate = (sourcePrivate || d.leftGroup) ? false : channel.isPrivate;
    else if (d.joinedGroup)
        d.isPrivate = true;
    else
        d.isPrivate = channel.isPrivate;
    d.privacyChanged = d.isPrivate != channel.isPrivate;
    return d;
}

QJsonObject updateBody(const ChannelUpdate &u)
{
    QJsonObject body;
    if (u.name)
        body.insert(QStringLiteral("name"), *u.name);
    if (u.topic)
        body.insert(QStringLiteral("topic"), *u.topic);
    if (u.clearCategory)
        body.insert(QStringLiteral("category_id"), 0);
    else if (u.categoryId)
        body.insert(QStringLiteral("category_id"), *u.categoryId);
    if (u.clearGroup)
        body.insert(QStringLiteral("group_id"), 0);
    else if (u.groupId)
        body.insert(QStringLiteral("group_id"), *u.groupId);
    if (u.isPrivate)
        body.insert(QStringLiteral("is_private"), *u.isPrivate);
    if (u.slowmodeSeconds)
        body.insert(QStringLiteral("slowmode_seconds"), *u.slowmodeSeconds);
    if (u.position)
        body.insert(QStringLiteral("position"), *u.position);
    if (u.userLimit)
        body.insert(QStringLiteral("user_limit"), *u.userLimit);
    if (u.forumLayout)
        body.insert(QStringLiteral("forum_layout"), *u.forumLayout);
    if (u.forumQaMode)
        body.insert(QStringLiteral("forum_qa_mode"), *u.forumQaMode);
    if (u.forumDefaultSort)
        body.insert(QStringLiteral("forum_default_sort"), *u.forumDefaultSort);
    if (u.forumRequireTag)
        body.insert(QStringLiteral("forum_require_tag"), *u.forumRequireTag);
    if (u.forumGuidelines)
        body.insert(QStringLiteral("forum_guidelines"), *u.forumGuidelines);
    return body;
}

} // namespace ChannelOrganizeRules
