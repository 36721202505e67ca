#include "models/voice_channel_participant.h"

#include "models/json_read.h"
#include "models/user.h"
#include "models/voice_identity.h"
#include "utils/voice_timing_helper.h"

namespace {

using L = QLatin1StringView;

// Ids arrive as numbers or as decimal text; anything else is 0.
qint64 lenientInt(const QJsonValue &value)
{
    return JsonRead::int64OrText(value).value_or(0);
}

// The snake-case key, else (only when that is missing or null) the camel-case one.
QJsonValue idValue(const QJsonObject &json, L snake, L camel)
{
    const QJsonValue v = json.value(snake);
    return (v.isUndefined() || v.isNull()) ? json.value(camel) : v;
}

// Voice flags are true only for a JSON true: "true" or 1 do not switch a microphone.
bool isTrue(const QJsonValue &value)
{
    return value.isBool() && value.toBool();
}

bool anyTrue(const QJsonObject &json, std::initializer_list<L> keys)
{
    for (L key : keys) {
        if (isTrue(json.value(key)))
            return true;
    }
    return false;
}

bool anyFalse(const QJsonObject &json, std::initializer_list<L> keys)
{
    for (L key : keys) {
        const QJsonValue v = json.value(key);
        if (v.isBool() && !v.toBool())
            return true;
    }
    return false;
}

QString textField(const QJsonObject &json, L key, const QString &fallback = QString())
{
    return JsonRead::string(json.value(key), fallback);
}

} // namespace

VoiceChannelParticipant VoiceChannelParticipant::fromJson(const QJsonObject &json)
{
    VoiceChannelParticipant p;
    p.userId = lenientInt(idValue(json, L("user_id"), L("userId")));
    p.channelId = lenientInt(idValue(json, L("channel_id"), L("channelId")));
    p.academyId = lenientInt(idValue(json, L("academy_id"), L("academyId")));
    p.username = textField(json, L("username"));
    p.displayName = textField(json, L("display_name"));
    p.avatarUrl = textField(json, L("avatar_url"));
    p.accentColor = textField(json, L("accent_color"));
    p.nameFont = textField(json, L("name_font"), QStringLiteral("default"));
    p.deviceType = textField(json, L("device_type"));
    p.selfMute = isTrue(json.value(L("self_mute")));
    p.selfDeaf = isTrue(json.value(L("self_deaf")));
    p.academyMute = anyTrue(json, {L("academy_mute"), L("server_mute"), L("mute")});
    p.academyDeaf = anyTrue(json, {L("academy_deaf"), L("server_deaf"), L("deaf")});
    p.isSpeaking = isTrue(json.value(L("is_speaking")));
    p.isCameraOn = anyTrue(json, {L("is_camera_on"), L("self_video")});
    p.isScreenSharing = anyTrue(json, {L("is_screen_sharing"), L("self_stream")});
    p.isBroadcasting = anyTrue(json, {L("is_broadcasting"), L("self_broadcast")});
    if (p.isBroadcasting) {
        p.broadcastUrl = textField(json, L("broadcast_url"));
        p.broadcastTitle = textField(json, L("broadcast_title"));
    }
    if (p.isScreenSharing || p.isBroadcasting)
        p.streamPreviewAt = lenientInt(json.value(L("stream_preview_at")));
    p.joinedAt = VoiceTimingHelper::normalizeTimestampMs(json.value(L("joined_at")));
    return p;
}

OrderedJson VoiceChannelParticipant::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("user_id"), userId);
    out.insert(QStringLiteral("channel_id"), channelId);
    out.insert(QStringLiteral("academy_id"), academyId);
    out.insert(QStringLiteral("username"), username);
    out.insert(QStringLiteral("display_name"), displayName);
    out.insert(QStringLiteral("avatar_url"), avatarUrl);
    out.insert(QStringLiteral("accent_color"), accentColor);
    out.insert(QStringLiteral("name_font"), nameFont);
    out.insert(QStringLiteral("device_type"), deviceType);
    out.insert(QStringLiteral("self_mute"), selfMute);
    out.insert(QStringLiteral("self_deaf"), selfDeaf);
    out.insert(QStringLiteral("academy_mute"), academyMute);
    out.insert(QStringLiteral("academy_deaf"), academyDeaf);
    out.insert(QStringLiteral("is_speaking"), isSpeaking);
    out.insert(QStringLiteral("is_camera_on"), isCameraOn);
    out.insert(QStringLiteral("is_screen_sharing"), isScreenSharing);
    out.insert(QStringLiteral("is_broadcasting"), isBroadcasting);
    out.insert(QStringLiteral("self_broadcast"), isBroadcasting);
    if (!broadcastUrl.isEmpty())
        out.insert(QStringLiteral("broadcast_url"), broadcastUrl);
    if (!broadcastTitle.isEmpty())
        out.insert(QStringLiteral("broadcast_title"), broadcastTitle);
    if (streamPreviewAt > 0)
        out.insert(QStringLiteral("stream_preview_at"), streamPreviewAt);
    out.insert(QStringLiteral("joined_at"), joinedAt);
    return out;
}

VoiceChannelParticipant VoiceChannelParticipant::copyWith(const Changes &c) const
{
    VoiceChannelParticipant p = *this;
    p.channelId = c.channelId.value_or(channelId);
    p.academyId = c.academyId.value_or(academyId);
    p.username = c.username.value_or(username);
    p.displayName = c.displayName.value_or(displayName);
    p.avatarUrl = c.avatarUrl.value_or(avatarUrl);
    p.accentColor = c.accentColor.value_or(accentColor);
    p.nameFont = c.nameFont.value_or(nameFont);
    p.deviceType = c.deviceType.value_or(deviceType);
    p.selfMute = c.selfMute.value_or(selfMute);
    p.selfDeaf = c.selfDeaf.value_or(selfDeaf);
    p.academyMute = c.academyMute.value_or(academyMute);
    p.academyDeaf = c.academyDeaf.value_or(academyDeaf);
    p.isSpeaking = c.isSpeaking.value_or(isSpeaking);
    p.isCameraOn = c.isCameraOn.value_or(isCameraOn);
    p.isScreenSharing = c.isScreenSharing.value_or(isScreenSharing);
    p.isBroadcasting = c.isBroadcasting.value_or(isBroadcasting);
    p.broadcastUrl = c.broadcastUrl.value_or(broadcastUrl);
    p.broadcastTitle = c.broadcastTitle.value_or(broadcastTitle);
    p.streamPreviewAt = c.streamPreviewAt.value_or(streamPreviewAt);
    p.joinedAt = c.joinedAt.value_or(joinedAt);
    return p;
}

VoiceChannelParticipant VoiceChannelParticipant::mergeWith(const QJsonObject &update) const
{
    VoiceChannelParticipant p = *this;

    auto fillId = [&update](qint64 old, L snake, L camel) {
        if (old > 0)
            return old;
        const qint64 fresh = lenientInt(idValue(update, snake, camel));
        return fresh > 0 ? fresh : old;
    };
    p.channelId = fillId(channelId, L("channel_id"), L("channelId"));
    p.academyId = fillId(academyId, L("academy_id"), L("academyId"));

    auto nonEmptyText = [&update](L key, const QString &old) {
        const QJsonValue v = update.value(key);
        return (v.isString() && !v.toString().isEmpty()) ? v.toString() : old;
    };
    p.username = nonEmptyText(L("username"), username);
    p.displayName = nonEmptyText(L("display_name"), displayName);
    p.avatarUrl = nonEmptyText(L("avatar_url"), avatarUrl);
    p.accentColor = nonEmptyText(L("accent_color"), accentColor);
    p.nameFont = nonEmptyText(L("name_font"), nameFont);
    p.deviceType = nonEmptyText(L("device_type"), deviceType);

    auto flag = [&update](L key, bool old) {
        const QJsonValue v = update.value(key);
        return (v.isUndefined() || v.isNull()) ? old : isTrue(v);
    };
    p.selfMute = flag(L("self_mute"), selfMute);
    p.selfDeaf = flag(L("self_deaf"), selfDeaf);
    p.isSpeaking = flag(L("is_speaking"), isSpeaking);

    // The first key the update holds decides, even when it holds null.
    auto moderatorFlag = [&update](std::initializer_list<L> keys, bool old) {
        for (L key : keys) {
            if (update.contains(key))
                return isTrue(update.value(key));
        }
        return old;
    };
    p.academyMute = moderatorFlag({L("academy_mute"), L("server_mute"), L("mute")}, academyMute);
    p.academyDeaf = moderatorFlag({L("academy_deaf"), L("server_deaf"), L("deaf")}, academyDeaf);

    auto mediaFlag = [&update](L key, L alias, bool old) {
        if (anyTrue(update, {key, alias}))
            return true;
        if (anyFalse(update, {key, alias}))
            return false;
        return old;
    };
    p.isCameraOn = mediaFlag(L("is_camera_on"), L("self_video"), isCameraOn);
    p.isScreenSharing = mediaFlag(L("is_screen_sharing"), L("self_stream"), isScreenSharing);
    p.isBroadcasting = mediaFlag(L("is_broadcasting"), L("self_broadcast"), isBroadcasting);

    if (p.isBroadcasting) {
        if (update.contains(L("broadcast_url")))
            p.broadcastUrl = textField(update, L("broadcast_url"));
        if (update.contains(L("broadcast_title")))
            p.broadcastTitle = textField(update, L("broadcast_title"));
    } else {
        p.broadcastUrl.clear();
        p.broadcastTitle.clear();
    }

    if (p.isScreenSharing || p.isBroadcasting) {
        if (update.contains(L("stream_preview_at")))
            p.streamPreviewAt = JsonRead::int64(update.value(L("stream_preview_at")), 0);
    } else {
        p.streamPreviewAt = 0;
    }

    const QJsonValue joined = update.value(L("joined_at"));
    if (!joined.isUndefined() && !joined.isNull()) {
        const qint64 ms = VoiceTimingHelper::normalizeTimestampMs(joined);
        if (ms > 0)
            p.joinedAt = ms;
    }
    return p;
}

qint64 VoiceChannelParticipant::joinedAtMs() const
{
    return VoiceTimingHelper::normalizeTimestampMs(QJsonValue(joinedAt));
}

std::optional<QColor> VoiceChannelParticipant::primaryAccentColor() const
{
    return User::parseHexColor(accentColor);
}

QString VoiceChannelParticipant::effectiveName() const
{
    return VoiceIdentity::effectiveName(displayName, username, userId);
}

std::optional<QString> VoiceChannelParticipant::effectiveAvatarUrl() const
{
    return VoiceIdentity::effectiveAvatarUrl(avatarUrl);
}
