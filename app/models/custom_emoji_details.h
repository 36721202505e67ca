#pragma once

#include "models/academy.h"
#include "models/custom_emoji.h"

#include <QJsonObject>
#include <optional>

// The server's description of one custom emoji and the academy that owns it.
struct CustomEmojiDetails {
    CustomEmoji emoji;
    std::optional<Academy> academy;
    bool academyAccessible = false;
    QString academyName;
    QString academyIcon;
    bool academyVerified = false;
    qint64 academyMemberCount = 0;

    // None when "academy_name" or "academy_icon" is present but not text, or
    // "academy_member_count" is present but not a number (null counts as absent).
    static std::optional<CustomEmojiDetails> fromJson(const QJsonObject &json);
};
