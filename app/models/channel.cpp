#include "models/channel.h"

#include "models/academy_permission.h"
#include "models/json_read.h"
#include "models/member.h"

Channel Channel::fromJson(const QJsonObject &json)
{
    using namespace JsonRead;
    Channel c;
    c.id = int64(json.value(QLatin1StringView("id")), 0);
    c.academyId = int64(json.value(QLatin1StringView("academy_id")), 0);
    c.categoryId = int64(json.value(QLatin1StringView("category_id")));

    const QJsonObject group = object(json.value(QLatin1StringView("group")));
    c.groupId = int64(json.value(QLatin1StringView("group_id")));
    if (!c.groupId && !group.isEmpty())
        c.groupId = int64(group.value(QLatin1StringView("id")));
    c.groupName = string(group.value(QLatin1StringView("name")));
    if (!c.groupName)
        c.groupName = string(json.value(QLatin1StringView("group_name")));

    c.name = string(json.value(QLatin1StringView("name")), QString());
    c.type = string(json.value(QLatin1StringView("type")), c.type);
    c.topic = string(json.value(QLatin1StringView("topic")), QString());
    c.status = string(json.value(QLatin1StringView("status")), QString());
    c.userLimit = int64(json.value(QLatin1StringView("user_limit")), 0);
    c.position = int64(json.value(QLatin1StringView("position")), 0);
    c.isPrivate = boolean(json.value(QLatin1StringView("is_private")), false);
    c.slowmodeSeconds = int64(json.value(QLatin1StringView("slowmode_seconds")), 0);
    c.forumLayout = string(json.value(QLatin1StringView("forum_layout")), c.forumLayout);
    c.forumQaMode = boolean(json.value(QLatin1StringView("forum_qa_mode")), true);
    c.forumDefaultSort = string(json.value(QLatin1StringView("forum_default_sort")), c.forumDefaultSort);
    c.forumRequireTag = boolean(json.value(QLatin1StringView("forum_require_tag")), false);
    c.forumGuidelines = string(json.value(QLatin1StringView("forum_guidelines")), QString());
    const QJsonArray tags = array(json.value(QLatin1StringView("forum_tags")));
    c.forumTags.reserve(tags.size());
    for (const QJsonValue &tag : tags) {
        if (tag.isObject())
            c.forumTags.append(ForumTag::fromJson(tag.toObject()));
    }
    c.myPermissions = int64(json.value(QLatin1StringView("my_permissions")));
    c.createdAt = Timestamp::tryFromJson(json.value(QLatin1StringView("created_at"))).value_or(Timestamp::now());
    return c;
}

OrderedJson Channel::toJson() const
{
    OrderedJson j = OrderedJson::object();
    j.insert(QStringLiteral("id"), id);
    j.insert(QStringLiteral("academy_id"), academyId);
    j.insert(QStringLiteral("category_id"), categoryId ? OrderedJson(*categoryId) : OrderedJson());
    j.insert(QStringLiteral("group_id"), groupId ? OrderedJson(*groupId) : OrderedJson());
    j.insert(QStringLiteral("name"), name);
    j.insert(QStringLiteral("type"), type);
    j.insert(QStringLiteral("topic"), topic);
    j.insert(QStringLiteral("status"), status);
    j.insert(QStringLiteral("user_limit"), userLimit);
    j.insert(QStringLiteral("position"), position);
    j.insert(QStringLiteral("is_private"), isPrivate);
    j.insert(QStringLiteral("slowmode_seconds"), slowmodeSeconds);
    j.insert(QStringLiteral("forum_layout"), forumLayout);
    j.insert(QStringLiteral("forum_qa_mode"), forumQaMode);
    j.insert(QStringLiteral("forum_default_sort"), forumDefaultSort);
    j.insert(QStringLiteral("forum_require_tag"), forumRequireTag);
    j.insert(QStringLiteral("forum_guidelines"), forumGuidelines);
    return j;
}

Channel Channel::copyWith(const Changes &changes) const
{
    Channel c = *this;
    if (changes.clearCategoryId)
        c.categoryId.reset();
    else if (changes.categoryId)
        c.categoryId = changes.categoryId;
    if (changes.clearGroupId)
        c.groupId.reset();
    else if (changes.groupId)
        c.groupId = changes.groupId;
    if (changes.clearGroupName)
        c.groupName.reset();
    else if (changes.groupName)
        c.groupName = changes.groupName;
    if (changes.forumTags)
        c.forumTags = *changes.forumTags;
    if (changes.isPrivate)
        c.isPrivate = *changes.isPrivate;
    if (changes.myPermissions)
        c.myPermissions = changes.myPermissions;
    if (changes.position)
        c.position = *changes.position;
    return c;
}

bool Channel::hasPermission(qint64 permission, const Member *fallbackMember, bool isOwner) const
{
    using namespace AcademyPermission;
    if (isOwner)
        return true;
    if (myPermissions)
        return grants(*myPermissions, permission);
    if (isAnnouncement() && permission == sendMessages) {
        // The member's own send bit does not open an announcement channel.
        return fallbackMember && fallbackMember->hasPermission(announcementPosting);
    }
    if (fallbackMember)
        return fallbackMember->hasPermission(permission);
    return (permission & defaultMember) != 0;
}

bool Channel::hasAnyPermission(qint64 mask, const Member *member, bool isOwner) const
{
    using namespace AcademyPermission;
    if (isOwner)
        return true;
    if (myPermissions)
        return grants(*myPermissions, mask);
    if (!member)
        return (mask & defaultMember) != 0;
    return grants(member->combinedPermissions(), mask);
}
