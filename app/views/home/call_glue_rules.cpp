#include "views/home/call_glue_rules.h"

#include <algorithm>
#include <cmath>

namespace CallGlueRules {

double defaultSideChatWidth(double w)
{
    if (std::isnan(w) || w >= 1100)
        return std::isnan(w) ? 500 : std::clamp(0.1 * w + 180, 320.0, 500.0);
    return std::clamp(0.38 * w, 300.0, 420.0);
}

double effectiveSideChatWidth(std::optional<double> dragged, double windowWidth)
{
    return dragged ? *dragged : defaultSideChatWidth(windowWidth);
}

ScreenShareParams screenShareParams(const QString &resolution, int fps)
{
    struct Size {
        const char *key;
        int width;
        int height;
        int bitrateAt30;
    };
    static constexpr Size sizes[] = {
        {"480p", 854, 480, 1'000'000},
        {"720p", 1280, 720, 2'500'000},
        {"1080p", 1920, 1080, 5'000'000},
        {"1440p", 2560, 1440, 8'000'000},
    };
    const Size *size = &sizes[1];
    for (const Size &s : sizes) {
        if (resolution == QLatin1StringView(s.key))
            size = &s;
    }
    const int rate = std::clamp(fps, 5, 60);
    // Motion costs bits: the rate scales the budget, never below half of it.
    const qint64 bitrate = std::max<qint64>(size->bitrateAt30 / 2, qint64(size->bitrateAt30) * rate / 30);
    return {size->width, size->height, rate, int(bitrate)};
}

bool isQueueHost(bool isOwner, const Member *member)
{
    if (isOwner)
        return true;
    if (!member)
        return false;
    for (const qint64 bit : {0x80000000LL, 0x40000000LL, 0x20000000LL, 0x2LL}) {
        if (member->hasPermission(bit))
            return true;
    }
    return false;
}

Presentation resolvePresentation(const PresentationInput &in)
{
    Presentation p;
    const bool inVoice = in.voiceChannelId || in.connectingChannelId;
    const std::optional<qint64> dmId = in.dmCallId ? in.dmCallId : in.outgoingCallId;
    p.hasCall = inVoice || dmId;
    const bool dmHome = in.isDmMode && !in.isDiscoverOpen && !in.isProfileOpen;
    const bool dmPaneVisible = !in.isMobile || (in.selectedDmId && *in.selectedDmId > 0);
    const bool dmStageShown = dmHome && dmPaneVisible && dmId && in.selectedDmId == dmId && in.showDmCallStage;
    const std::optional<qint64> callChannel = in.voiceChannelId ? in.voiceChannelId : in.connectingChannelId;
    const bool voiceViewShown = !in.isDmMode && !in.isDiscoverOpen && !in.isProfileOpen &&
                                (!in.callAcademyId || in.callAcademyId == in.selectedAcademyId) &&
                                (!in.isMobile || in.mobileChannelPaneOpen) && callChannel && in.selectedChannelId == callChannel;
    p.showFloating = (inVoice && !voiceViewShown) || (dmId && !dmStageShown);
    const double left = in.isMobile ? 0 : 72 + (in.sidebarCollapsed ? 0 : in.sidebarWidth);
    p.stage = QRectF(left, 0, std::max(0.0, in.windowWidth - left), in.windowHeight);
    if (dmId) {
        p.heroKind = HeroKind::dm;
        p.heroId = *dmId;
    } else if (callChannel) {
        p.heroKind = HeroKind::channel;
        p.heroId = *callChannel;
    }
    return p;
}

} // namespace CallGlueRules
