#include "models/audit_log.h"

#include "models/json_read.h"

namespace {
using L = QLatin1StringView;
}

AuditLog AuditLog::fromJson(const QJsonObject &json)
{
    AuditLog a;
    a.id = JsonRead::int64(json.value(L("id")), 0);
    a.userId = JsonRead::int64(json.value(L("user_id")), 0);
    const QJsonValue user = json.value(L("user"));
    if (user.isObject())
        a.user = User::fromJson(user.toObject());
    a.action = JsonRead::string(json.value(L("action")), QString());
    a.targetName = JsonRead::string(json.value(L("target_name")), QString());
    a.createdAt = Timestamp::fromJson(json.value(L("created_at")));
    return a;
}

OrderedJson AuditLog::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("id"), id);
    out.insert(QStringLiteral("user_id"), userId);
    if (user)
        out.insert(QStringLiteral("user"), user->toJson());
    out.insert(QStringLiteral("action"), action);
    out.insert(QStringLiteral("target_name"), targetName);
    out.insert(QStringLiteral("created_at"), createdAt.toIsoString());
    return out;
}
