#include "views/home/call_glue_rules.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace call_glue_rules_test {
using namespace CallGlueRules;

TEST(CallGlueRules, DefaultSideChatWidthByWindowWidth)
{
    const std::pair<double, double> cases[] = {
        {1100, 320},  {1099, 417.62}, {700, 300},  {1200, 320}, {3000, 480}, {5000, 500}, {1280, 320}, {2400, 420}, {900, 342},
        {0, 300},     {-50, 300},     {1105, 320}, {3200, 500}, {std::numeric_limits<double>::infinity(), 500},
        {std::numeric_limits<double>::quiet_NaN(), 500},
    };
    for (const auto &[window, width] : cases)
        EXPECT_NEAR(defaultSideChatWidth(window), width, 1e-9) << window;
    // A dragged width stands as it is, whatever the window.
    EXPECT_EQ(effectiveSideChatWidth(600, 700), 600);
    EXPECT_EQ(effectiveSideChatWidth(std::nullopt, 700), 300);
}

TEST(CallGlueRules, ScreenShareParamsByQuality)
{
    const struct {
        const char *resolution;
        int fps;
        ScreenShareParams params;
    } cases[] = {
        {"720p", 30, {1280, 720, 30, 2'500'000}},   {"1080p", 60, {1920, 1080, 60, 10'000'000}},
        {"480p", 15, {854, 480, 15, 500'000}},      {"1440p", 5, {2560, 1440, 5, 4'000'000}},
        {"4k", 30, {1280, 720, 30, 2'500'000}},     {"720p", 0, {1280, 720, 5, 1'250'000}},
        {"720p", 240, {1280, 720, 60, 5'000'000}},  {"", 30, {1280, 720, 30, 2'500'000}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(screenShareParams(QString::fromLatin1(c.resolution), c.fps), c.params) << c.resolution << " " << c.fps;
}

TEST(CallGlueRules, QueueHostFlag)
{
    const auto member = [](qint64 bits) {
        Member m;
        m.effectivePermissions = bits;
        return m;
    };
    const std::pair<std::optional<qint64>, bool> cases[] = {
        {std::nullopt, false}, {0x2, true}, {0x4, false}, {0x80000000LL, true}, {0x40000000LL, true}, {0x20000000LL, true}, {0x11F41, false},
    };
    for (const auto &[bits, host] : cases) {
        const std::optional<Member> m = bits ? std::optional<Member>(member(*bits)) : std::nullopt;
        EXPECT_EQ(isQueueHost(false, m ? &*m : nullptr), host) << bits.value_or(-1);
    }
    EXPECT_TRUE(isQueueHost(true, nullptr));
}

TEST(CallGlueRules, PresentationFloatsTheCallWhereverItsViewIsNotShown)
{
    PresentationInput base;
    base.windowWidth = 1000;
    base.windowHeight = 700;
    base.sidebarWidth = 240;
    base.selectedAcademyId = 1;
    base.selectedChannelId = 10;
    base.mobileChannelPaneOpen = true;

    EXPECT_EQ(resolvePresentation(base), (Presentation{false, QRectF(312, 0, 688, 700), false, HeroKind::none, 0}));

    PresentationInput inCall = base;
    inCall.voiceChannelId = 10;
    inCall.callAcademyId = 1;
    EXPECT_EQ(resolvePresentation(inCall), (Presentation{true, QRectF(312, 0, 688, 700), false, HeroKind::channel, 10}));

    PresentationInput elsewhere = inCall;
    elsewhere.selectedChannelId = 11;
    EXPECT_TRUE(resolvePresentation(elsewhere).showFloating);

    PresentationInput collapsed = inCall;
    collapsed.sidebarCollapsed = true;
    EXPECT_EQ(resolvePresentation(collapsed).stage, QRectF(72, 0, 928, 700));

    // The mobile size class: the whole width, and the call pane only while it is open.
    PresentationInput phone = inCall;
    phone.isMobile = true;
    phone.windowWidth = 400;
    EXPECT_EQ(resolvePresentation(phone).stage, QRectF(0, 0, 400, 700));
    EXPECT_FALSE(resolvePresentation(phone).showFloating);
    phone.mobileChannelPaneOpen = false;
    EXPECT_TRUE(resolvePresentation(phone).showFloating);

    // A DM call floats unless its own stage is shown in its conversation.
    PresentationInput dm = base;
    dm.dmCallId = 7;
    dm.isDmMode = true;
    dm.selectedDmId = 7;
    dm.showDmCallStage = true;
    EXPECT_EQ(resolvePresentation(dm), (Presentation{true, QRectF(312, 0, 688, 700), false, HeroKind::dm, 7}));
    dm.selectedDmId = 8;
    EXPECT_TRUE(resolvePresentation(dm).showFloating);
    dm.selectedDmId = 7;
    dm.isProfileOpen = true;
    EXPECT_TRUE(resolvePresentation(dm).showFloating);
}

} // namespace call_glue_rules_test
