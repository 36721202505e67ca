#pragma once

#include "korvel_app_export.h"
#include "models/member.h"

#include <QRectF>
#include <QString>
#include <optional>

// The pure rules of the call glue: the side chat's width, the screen-share encoding, the
// queue host flag and where the call shows.
namespace CallGlueRules {

// The side chat's default width for a window width (a width that is not a number counts as
// wide): 0.1 W + 180 within 320..500 from 1100 up, else 0.38 W within 300..420.
KORVEL_APP_EXPORT double defaultSideChatWidth(double windowWidth);
// The dragged width when there is one, unclamped; else the default.
KORVEL_APP_EXPORT double effectiveSideChatWidth(std::optional<double> dragged, double windowWidth);

struct ScreenShareParams {
    int width = 0;
    int height = 0;
    int frameRate = 0;
    int maxBitrate = 0; // bits per second
    bool operator==(const ScreenShareParams &) const = default;
};
// The encoding of a quality key ("480p", "720p", "1080p", "1440p"; others read as "720p") and a
// frame rate held within 5..60.
KORVEL_APP_EXPORT ScreenShareParams screenShareParams(const QString &resolution, int fps);

// A queue channel's host: the owner, or a member holding administrator, one of the two queue
// moderation bits or manage channels.
KORVEL_APP_EXPORT bool isQueueHost(bool isOwner, const Member *member);

enum class HeroKind { none, dm, channel };
struct PresentationInput {
    double windowWidth = 0;
    double windowHeight = 0;
    bool isMobile = false; // the mobile size class
    bool sidebarCollapsed = false;
    double sidebarWidth = 0;
    bool isDmMode = false;
    bool isDiscoverOpen = false;
    bool isProfileOpen = false;
    bool mobileChannelPaneOpen = false;
    bool showDmCallStage = false;
    std::optional<qint64> selectedDmId;
    std::optional<qint64> selectedAcademyId;
    std::optional<qint64> selectedChannelId;
    // The call.
    std::optional<qint64> voiceChannelId;
    std::optional<qint64> connectingChannelId;
    std::optional<qint64> callAcademyId;
    std::optional<qint64> dmCallId;
    std::optional<qint64> outgoingCallId;
};
struct Presentation {
    bool hasCall = false;
    QRectF stage;
    bool showFloating = false;
    HeroKind heroKind = HeroKind::none;
    qint64 heroId = 0;
    bool operator==(const Presentation &) const = default;
};
KORVEL_APP_EXPORT Presentation resolvePresentation(const PresentationInput &in);

} // namespace CallGlueRules
