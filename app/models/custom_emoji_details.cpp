#include "models/custom_emoji_details.h"

#include <cmath>

std::optional<CustomEmojiDetails> CustomEmojiDetails::fromJson(const QJsonObject &json)
{
    const auto textOrAbsent = [&](const char *key, QString &out) {
        const QJsonValue v = json.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return true;
        if (!v.isString())
            return false;
        out = v.toString();
        return true;
    };
    CustomEmojiDetails d;
    if (!textOrAbsent("academy_name", d.academyName) || !textOrAbsent("academy_icon", d.academyIcon))
        return std::nullopt;
    const QJsonValue count = json.value(QLatin1String("academy_member_count"));
    if (!count.isUndefined() && !count.isNull()) {
        if (!count.isDouble() || !std::isfinite(count.toDouble()))
            return std::nullopt;
        d.academyMemberCount = count.toInteger(qint64(std::trunc(count.toDouble())));
    }
    d.emoji = CustomEmoji::fromJson(json);
    if (json.value(QLatin1String("academy")).isObject())
        d.academy = Academy::fromJson(json.value(QLatin1String("academy")).toObject());
    d.academyAccessible = json.value(QLatin1String("academy_accessible")) == QJsonValue(true);
    d.academyVerified = json.value(QLatin1String("academy_is_verified")) == QJsonValue(true);
    return d;
}
