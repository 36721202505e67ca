#include "views/chat/channel_pane_rules.h"

#include <gtest/gtest.h>
#include <tuple>

using PaneRules = ChannelPaneRules;

TEST(ChannelPaneRules, ContentFollowsTheFirstRuleThatApplies)
{
    struct PaneContentCase {
        const char *name;
        PaneRules::ContentInputs in;
        QString identity;
    };
    auto with = [](auto change) {
        PaneRules::ContentInputs in;
        in.academiesFetched = true;
        in.hasAcademy = true;
        in.academyChannelsLoaded = true;
        change(in);
        return in;
    };
    auto channel = [](const char *type, bool embedded = false, bool search = false) {
        return [=](PaneRules::ContentInputs &in) {
            in.hasChannel = true;
            in.channelType = QString::fromLatin1(type);
            in.embedded = embedded;
            in.searchOpen = search;
        };
    };
    const PaneContentCase cases[] = {
        {"academy list never fetched", with([](auto &in) { in.academiesFetched = false; in.hasAcademy = false; }), "channel_chat_loading"},
        {"academy list loading", with([](auto &in) { in.academiesLoading = true; }), "channel_chat_loading"},
        {"academy channels loading", with([](auto &in) { in.channelsLoading = true; }), "channel_chat_loading"},
        {"academy channels not loaded yet", with([](auto &in) { in.academyChannelsLoaded = false; }), "channel_chat_loading"},
        {"no academy", with([](auto &in) { in.hasAcademy = false; in.academyChannelsLoaded = false; }), "channel_no_academy_empty"},
        {"academy, no channel", with([](auto &) {}), "channel_none_selected_empty"},
        {"voice, phone, search open", with(channel("voice", true, true)), "voice_mobile_search"},
        {"queue, phone, search open", with(channel("queue", true, true)), "voice_mobile_search"},
        {"voice, desktop, search open", with(channel("voice", false, true)), "voice_view_7"},
        {"stage", with(channel("stage")), "stage_view_7"},
        {"queue", with(channel("queue", true, false)), "queue_view_7"},
        {"text, phone, search open", with(channel("text", true, true)), ""},
        {"forum", with(channel("forum")), ""},
        {"a type this client does not know", with(channel("poll")), ""},
        // A selected channel wins over the loading rules.
        {"channel while channels load", with([&](auto &in) { channel("announcement")(in); in.channelsLoading = true; }), ""},
    };
    for (const PaneContentCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PaneRules::contentIdentity(PaneRules::content(c.in), 7), c.identity);
    }
}

TEST(ChannelPaneRules, MessageAreaWaitsOnlyWhileNothingIsLoaded)
{
    struct PaneListCase {
        bool loading, loaded, fetched;
        int count;
        QString identity;
    };
    const PaneListCase cases[] = {
        {true, false, false, 0, "channel_chat_loading"},
        {false, false, false, 0, "channel_chat_loading"},   // no fetch has finished yet
        {false, false, true, 0, "channel_chat_9_empty"},     // the first fetch came back empty
        {false, true, true, 0, "channel_chat_9_empty"},
        {true, true, true, 0, "channel_chat_loading"},
        {true, true, true, 3, "channel_chat_9_messages"},    // an older page loading keeps the list
        {false, false, false, 1, "channel_chat_9_messages"}, // cached messages show at once
    };
    for (const PaneListCase &c : cases) {
        SCOPED_TRACE(c.identity.toStdString() + " " + std::to_string(c.count));
        EXPECT_EQ(PaneRules::listIdentity(PaneRules::list(c.loading, c.loaded, c.fetched, c.count), 9), c.identity);
    }
}

TEST(ChannelPaneRules, TypingRowNeverListsTheSignedInUser)
{
    EXPECT_EQ(PaneRules::otherTypists({5, 1, 6, 5}, 1), (QList<qint64>{5, 6}));
    EXPECT_EQ(PaneRules::otherTypists({1}, 1), QList<qint64>{});
    const std::pair<int, PaneRules::Typing> forms[] = {
        {0, PaneRules::Typing::Idle}, {1, PaneRules::Typing::One}, {2, PaneRules::Typing::Two},
        {3, PaneRules::Typing::Several}, {9, PaneRules::Typing::Several},
    };
    for (const auto &[count, form] : forms)
        EXPECT_EQ(PaneRules::typing(count), form) << count;
    EXPECT_EQ(PaneRules::typingIdentity(PaneRules::Typing::Idle), "typing_idle");
    EXPECT_EQ(PaneRules::typingIdentity(PaneRules::Typing::Two), "typing_active");
}

TEST(ChannelPaneRules, DesktopSearchPanelHeightStaysWithinTheWindow)
{
    const std::tuple<double, double, double> cases[] = {
        {800, 0, 480},     // A = 644 capped at 480; 0.62 H = 496
        {600, 0, 372},     // A = 444; 0.62 H = 372
        {400, 0, 244},     // A = 244; 0.62 H = 248; raised to min(A, 260) = 244
        {500, 0, 310},     // A = 344; 0.62 H = 310
        {415, 0, 259},     // A = 259; 0.62 H = 257.3, raised to A
        {450, 100, 194},   // A = 194; 0.62 H = 279; min = 194
        {120, 0, 0},       // no room at all
    };
    for (const auto &[height, inset, expected] : cases)
        EXPECT_DOUBLE_EQ(ChannelPaneRules::desktopSearchHeight(height, inset), expected) << height << " " << inset;
}
