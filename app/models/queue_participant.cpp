#include "models/queue_participant.h"

#include "models/json_read.h"
#include "models/user.h"
#include "models/voice_identity.h"
#include "utils/voice_timing_helper.h"

namespace {
using L = QLatin1StringView;
}

QueueParticipant QueueParticipant::fromJson(const QJsonObject &json)
{
    const QJsonObject user = JsonRead::object(json.value(L("user")));
    auto text = [&](L key, const QString &fallback = QString()) {
        if (auto own = JsonRead::string(json.value(key)))
            return *own;
        return JsonRead::string(user.value(key), fallback);
    };

    QueueParticipant p;
    if (auto id = JsonRead::int64(json.value(L("user_id"))))
        p.userId = *id;
    else if (auto nested = JsonRead::int64(user.value(L("id"))))
        p.userId = *nested;
    else
        p.userId = JsonRead::int64(json.value(L("id")), 0);
    p.joinedAt = VoiceTimingHelper::normalizeTimestampMs(json.value(L("joined_at")));
    const QJsonValue disconnected = json.value(L("disconnected_at"));
    if (!disconnected.isUndefined() && !disconnected.isNull())
        p.disconnectedAt = VoiceTimingHelper::normalizeTimestampMs(disconnected);
    p.username = text(L("username"));
    p.displayName = text(L("display_name"));
    p.avatarUrl = text(L("avatar_url"));
    p.accentColor = text(L("accent_color"));
    p.nameFont = text(L("name_font"), QStringLiteral("default"));
    return p;
}

OrderedJson QueueParticipant::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("user_id"), userId);
    out.insert(QStringLiteral("joined_at"), joinedAt);
    if (disconnectedAt)
        out.insert(QStringLiteral("disconnected_at"), *disconnectedAt);
    out.insert(QStringLiteral("username"), username);
    out.insert(QStringLiteral("display_name"), displayName);
    out.insert(QStringLiteral("avatar_url"), avatarUrl);
    out.insert(QStringLiteral("accent_color"), accentColor);
    out.insert(QStringLiteral("name_font"), nameFont);
    return out;
}

qint64 QueueParticipant::joinedAtMs() const
{
    return VoiceTimingHelper::normalizeTimestampMs(QJsonValue(joinedAt));
}

std::optional<QColor> QueueParticipant::primaryAccentColor() const
{
    return User::parseHexColor(accentColor);
}

QString QueueParticipant::effectiveName() const
{
    return VoiceIdentity::effectiveName(displayName, username, userId);
}

std::optional<QString> QueueParticipant::effectiveAvatarUrl() const
{
    return VoiceIdentity::effectiveAvatarUrl(avatarUrl);
}
