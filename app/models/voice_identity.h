#pragma once

#include "korvel_app_export.h"

#include <QString>
#include <optional>

// How a person in a voice channel or queue is shown: their name and picture.
namespace VoiceIdentity {

// The trimmed display name, else the trimmed username, else "User <id>" in the current language.
KORVEL_APP_EXPORT QString effectiveName(const QString &displayName, const QString &username, qint64 userId);

// None for a blank address; an http(s) address as it is; anything else is a path on the
// backend, appended to the backend address (its scheme, host, port and path prefix kept), so a
// path can never point at another host.
KORVEL_APP_EXPORT std::optional<QString> effectiveAvatarUrl(const QString &avatarUrl);

} // namespace VoiceIdentity
