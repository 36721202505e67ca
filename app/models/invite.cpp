#include "models/invite.h"

#include "models/json_read.h"

namespace {
using L = QLatin1StringView;
}

Invite Invite::fromJson(const QJsonObject &json)
{
    Invite i;
    i.id = JsonRead::int64(json.value(L("id")), 0);
    i.code = JsonRead::string(json.value(L("code")), QString());
    i.maxUses = JsonRead::int64(json.value(L("max_uses")), 0);
    i.uses = JsonRead::int64(json.value(L("uses")), 0);
    i.expiresAt = Timestamp::tryFromJson(json.value(L("expires_at")));
    return i;
}

OrderedJson Invite::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("id"), id);
    out.insert(QStringLiteral("code"), code);
    out.insert(QStringLiteral("max_uses"), maxUses);
    out.insert(QStringLiteral("uses"), uses);
    out.insert(QStringLiteral("expires_at"), timestampJson(expiresAt));
    return out;
}

bool Invite::isExpired() const
{
    return expiresAt && Timestamp::now() > *expiresAt;
}
