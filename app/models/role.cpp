#include "models/role.h"

#include "models/json_read.h"
#include "models/user.h"

Role Role::fromJson(const QJsonObject &json)
{
    using namespace JsonRead;
    Role r;
    r.id = int64(json.value(QLatin1StringView("id")), 0);
    r.academyId = int64(json.value(QLatin1StringView("academy_id")), 0);
    r.name = string(json.value(QLatin1StringView("name")), QString());
    r.color = string(json.value(QLatin1StringView("color")), QString());
    r.permissions = int64(json.value(QLatin1StringView("permissions")), 0);
    r.isDefault = boolean(json.value(QLatin1StringView("is_default")), false);
    r.position = int64(json.value(QLatin1StringView("position")), 0);
    r.iconUrl = string(json.value(QLatin1StringView("icon_url")), QString());
    r.showBadge = boolean(json.value(QLatin1StringView("show_badge")), false);
    r.description = string(json.value(QLatin1StringView("description")), QString());
    r.priceEmeralds = int64(json.value(QLatin1StringView("price_emeralds")), 0);
    r.isPurchasable = boolean(json.value(QLatin1StringView("is_purchasable")), false);
    r.periodType = string(json.value(QLatin1StringView("period_type")), r.periodType);
    r.approvalStatus = string(json.value(QLatin1StringView("approval_status")), r.approvalStatus);
    r.rejectionReason = string(json.value(QLatin1StringView("rejection_reason")), QString());
    return r;
}

OrderedJson Role::toJson() const
{
    OrderedJson j = OrderedJson::object();
    j.insert(QStringLiteral("id"), id);
    j.insert(QStringLiteral("academy_id"), academyId);
    j.insert(QStringLiteral("name"), name);
    j.insert(QStringLiteral("color"), color);
    j.insert(QStringLiteral("permissions"), permissions);
    j.insert(QStringLiteral("position"), position);
    j.insert(QStringLiteral("icon_url"), iconUrl);
    j.insert(QStringLiteral("show_badge"), showBadge);
    j.insert(QStringLiteral("description"), description);
    j.insert(QStringLiteral("price_emeralds"), priceEmeralds);
    j.insert(QStringLiteral("is_purchasable"), isPurchasable);
    j.insert(QStringLiteral("period_type"), periodType);
    j.insert(QStringLiteral("approval_status"), approvalStatus);
    j.insert(QStringLiteral("rejection_reason"), rejectionReason);
    return j;
}

std::optional<QColor> Role::parsedColor() const
{
    // A handful of characters to read: cheaper than keeping a cache in sync with `color`.
    return User::parseHexColor(color);
}
