#include "models/category.h"

#include "models/json_read.h"

Category Category::fromJson(const QJsonObject &json)
{
    using namespace JsonRead;
    Category c;
    c.id = int64(json.value(QLatin1StringView("id")), 0);
    c.academyId = int64(json.value(QLatin1StringView("academy_id")), 0);
    c.groupId = int64(json.value(QLatin1StringView("group_id")));
    c.name = string(json.value(QLatin1StringView("name")), QString());
    c.position = int64(json.value(QLatin1StringView("position")), 0);
    c.isPrivate = boolean(json.value(QLatin1StringView("is_private")), false);
    return c;
}

OrderedJson Category::toJson() const
{
    OrderedJson j = OrderedJson::object();
    j.insert(QStringLiteral("id"), id);
    j.insert(QStringLiteral("academy_id"), academyId);
    if (groupId)
        j.insert(QStringLiteral("group_id"), *groupId);
    j.insert(QStringLiteral("name"), name);
    j.insert(QStringLiteral("position"), position);
    j.insert(QStringLiteral("is_private"), isPrivate);
    return j;
}
