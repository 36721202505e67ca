#pragma once

#include "korvel_app_export.h"
#include "models/channel.h"
#include "models/member.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// What the signed-in user may do in one academy, computed when an academy action starts. A
// missing user grants nothing; a missing member grants nothing beyond ownership.
struct KORVEL_APP_EXPORT AcademyRights {
    bool isOwner = false;
    bool mayManageAcademy = false;
    bool mayManageGroups = false;
    bool mayCreateGroups = false;
    bool mayManageEvents = false;
    bool mayAccessSettings = false;

    static AcademyRights compute(std::optional<qint64> userId, qint64 ownerId, const Member *member);
};

// The channel an onboarding step points at, among the loaded channels in the store's order.
namespace OnboardingChannelPick {
using Test = std::function<bool(const Channel &)>;
// A named channel, else the category's first non-call channel (else its first), else the
// fallback kind's: "voice" a call channel the user may connect to, "send_message" a text or
// forum channel the user may write in, else the first text, announcement or forum channel.
KORVEL_APP_EXPORT std::optional<Channel> forStep(const QList<Channel> &channels, std::optional<qint64> channelId,
                                                 std::optional<qint64> categoryId, const QString &fallbackKind,
                                                 const Test &mayConnect, const Test &maySend);
// The voice step's channel: the named one of any type, else a call channel the user may
// connect to, else the first call channel.
KORVEL_APP_EXPORT std::optional<Channel> forVoice(const QList<Channel> &channels, std::optional<qint64> channelId,
                                                  const Test &mayConnect);
} // namespace OnboardingChannelPick
