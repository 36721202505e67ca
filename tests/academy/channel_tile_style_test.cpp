#include "views/academy/channel_tile_style.h"

#include "config/app_colors.h"
#include "config/app_theme.h"

#include <gtest/gtest.h>

using Style = ChannelTileStyle;
using TileInputs = ChannelTileStyle::Inputs;

namespace {
const AppColors &tileDarkColors() { return AppTheme::getColors(ThemeType::emeraldDark); }

TileInputs tileInputs(const char *type, void (*change)(TileInputs &) = nullptr)
{
    TileInputs in;
    in.type = QString::fromLatin1(type);
    if (change)
        change(in);
    return in;
}
} // namespace

TEST(ChannelTileStyle, UnreadBadgeCapAndSelection)
{
    struct TileUnreadCase {
        int unread;
        bool selected;
        bool mobile;
        const char *text;
        bool rowSelected;
    };
    const TileUnreadCase cases[] = {
        {0, false, false, "", false},   {99, false, false, "99", false}, {100, false, false, "99+", false},
        {5, true, false, "", true},     {5, true, true, "5", false},
    };
    for (const TileUnreadCase &c : cases) {
        TileInputs in = tileInputs("text");
        in.unreadCount = c.unread;
        in.selected = c.selected;
        in.isMobile = c.mobile;
        const Style s = Style::of(in, tileDarkColors());
        EXPECT_EQ(s.unreadText, QString::fromLatin1(c.text)) << c.unread << c.selected << c.mobile;
        EXPECT_EQ(s.rowSelected, c.rowSelected);
        const bool shownSelected = c.selected && !c.mobile;
        EXPECT_EQ(s.nameBold, shownSelected || (c.unread >= 1 && !shownSelected));
    }
}

TEST(ChannelTileStyle, VoiceChipByParticipantsAndLimit)
{
    struct TileVoiceCase {
        const char *type;
        qint64 limit;
        int people;
        Style::VoiceChip chip;
        const char *text;
        char32_t glyph;
    };
    const TileVoiceCase cases[] = {
        {"voice", 5, 5, Style::VoiceChip::Full, "5/5", Style::kLockGlyph},
        {"voice", 5, 4, Style::VoiceChip::Active, "4/5", Style::kVoiceGlyph},
        {"voice", 5, 0, Style::VoiceChip::Empty, "0/5", 0},
        {"voice", 0, 0, Style::VoiceChip::None, "", 0},
        {"stage", 0, 3, Style::VoiceChip::Active, "3", Style::kStageGlyph},
        {"queue", 10, 2, Style::VoiceChip::Active, "2/10", Style::kQueueGlyph},
        {"text", 5, 3, Style::VoiceChip::None, "", 0},
    };
    for (const TileVoiceCase &c : cases) {
        TileInputs in = tileInputs(c.type);
        in.userLimit = c.limit;
        in.voiceParticipantCount = c.people;
        const Style s = Style::of(in, tileDarkColors());
        EXPECT_EQ(s.voiceChip, c.chip) << c.type << c.limit << "/" << c.people;
        EXPECT_EQ(s.voiceChipText, QString::fromLatin1(c.text));
        EXPECT_EQ(s.voiceChipGlyph, c.glyph);
    }
}

TEST(ChannelTileStyle, SecondLineShowsTopicOnlyWhileVoiceIsActive)
{
    TileInputs in = tileInputs("voice");
    in.topic = QStringLiteral("  Algebra  ");
    in.liveEventTitle = QStringLiteral(" Weekly lesson ");
    EXPECT_EQ(Style::of(in, tileDarkColors()).secondLine, QStringLiteral("Weekly lesson"));
    in.voiceParticipantCount = 1;
    EXPECT_EQ(Style::of(in, tileDarkColors()).secondLine, QStringLiteral("Algebra"));
    in.topic = QStringLiteral("   ");
    EXPECT_EQ(Style::of(in, tileDarkColors()).secondLine, QStringLiteral("Weekly lesson"));
    TileInputs text = tileInputs("text");
    text.topic = QStringLiteral("General talk");
    EXPECT_TRUE(Style::of(text, tileDarkColors()).secondLine.isEmpty());
}

TEST(ChannelTileStyle, LockAndGroupChip)
{
    struct TileLockCase {
        const char *name;
        bool channelPrivate;
        bool categoryPrivate;
        qint64 groupId;
        const char *categoryName;
        Style::LockText lock;
    };
    const TileLockCase cases[] = {
        {"private category, known name", false, true, 0, "Staff", Style::LockText::Inherited},
        {"private category, unknown name", false, true, 0, "", Style::LockText::PrivateChannel},
        {"group channel in private category", false, true, 7, "Staff", Style::LockText::None},
        {"private group channel", true, true, 7, "Staff", Style::LockText::PrivateChannel},
        {"public", false, false, 0, "Staff", Style::LockText::None},
    };
    for (const TileLockCase &c : cases) {
        TileInputs in = tileInputs("text");
        in.isPrivate = c.channelPrivate;
        in.categoryIsPrivate = c.categoryPrivate;
        in.groupId = c.groupId;
        in.categoryName = QString::fromLatin1(c.categoryName);
        EXPECT_EQ(Style::of(in, tileDarkColors()).lock, c.lock) << c.name;
    }
    TileInputs grouped = tileInputs("text");
    grouped.groupName = QStringLiteral("Group A");
    EXPECT_TRUE(Style::of(grouped, tileDarkColors()).showsGroupChip);
    grouped.inOwnGroupCategory = true;
    EXPECT_FALSE(Style::of(grouped, tileDarkColors()).showsGroupChip);
}

TEST(ChannelTileStyle, PendingBadgeDotAndGearGiveWayToUnreadAndHover)
{
    TileInputs in = tileInputs("forum");
    in.assignmentsChannel = true;
    in.pendingAssignments = 120;
    in.onboardingTarget = true;
    Style s = Style::of(in, tileDarkColors());
    EXPECT_EQ(s.effectiveRole, GroupChannelRole::assignments);
    EXPECT_EQ(s.pendingText, QStringLiteral("99+"));
    EXPECT_TRUE(s.showsOnboardingDot);

    in.unreadCount = 2;
    s = Style::of(in, tileDarkColors());
    EXPECT_TRUE(s.pendingText.isEmpty());
    EXPECT_FALSE(s.showsOnboardingDot);

    in.unreadCount = 0;
    in.hasEditAction = true;
    in.hovered = true;
    s = Style::of(in, tileDarkColors());
    EXPECT_TRUE(s.showsGear);
    EXPECT_FALSE(s.showsOnboardingDot);
    in.isMobile = true;
    s = Style::of(in, tileDarkColors());
    EXPECT_FALSE(s.showsGear);
    EXPECT_FALSE(s.emphasized);
}

TEST(ChannelTileStyle, IconByTypeRoleAndRulesFlag)
{
    struct TileIconCase {
        const char *name;
        TileInputs in;
        char32_t glyph;
        bool roleIcon;
    };
    const TileIconCase cases[] = {
        {"text", tileInputs("text"), 0xE2A2, false},
        {"voice", tileInputs("voice"), 0xE44A, false},
        {"stage", tileInputs("stage"), 0xE0F2, false},
        {"announcements role", tileInputs("text", [](TileInputs &in) { in.groupRole = GroupChannelRole::announcements; }), 0xE324, true},
        {"assignments flag", tileInputs("forum", [](TileInputs &in) { in.assignmentsChannel = true; }), 0xE17E, true},
        {"rules channel wins over a role",
         tileInputs("text", [](TileInputs &in) { in.rulesChannel = true; in.groupRole = GroupChannelRole::events; }), 0xE40C, false},
    };
    for (const TileIconCase &c : cases) {
        const Style s = Style::of(c.in, tileDarkColors());
        EXPECT_EQ(s.icon.bold.codePoint, c.glyph) << c.name;
        EXPECT_EQ(s.usesRoleIcon, c.roleIcon) << c.name;
    }
}

TEST(ChannelTileStyle, ColoursFollowTheRowState)
{
    const AppColors &c = tileDarkColors();
    TileInputs in = tileInputs("text");
    Style s = Style::of(in, c);
    EXPECT_EQ(s.background.alpha(), 0);
    EXPECT_EQ(s.iconColor, c.iconMuted);
    EXPECT_EQ(s.nameColor, c.navItemText);

    in.hovered = true;
    s = Style::of(in, c);
    EXPECT_EQ(s.background, c.rowHoverBg);
    EXPECT_EQ(s.nameColor, c.textPrimary);

    in.hovered = false;
    in.selected = true;
    s = Style::of(in, c);
    EXPECT_EQ(s.background, c.navItemActiveBg);
    EXPECT_EQ(s.nameColor, c.navItemActiveText);

    in.groupColor = QColor(QStringLiteral("#e0457b"));
    s = Style::of(in, c);
    EXPECT_EQ(s.background, c.tintedSurface(*in.groupColor, c.sidebarBg, {0.20, {}, {}}));
    EXPECT_EQ(s.pillColor, c.harmonizeColor(*in.groupColor));

    TileInputs voice = tileInputs("voice");
    voice.inThisVoiceRoom = true;
    s = Style::of(voice, c);
    EXPECT_EQ(s.background, c.voiceActiveBg);
    EXPECT_EQ(s.iconColor, c.voiceActiveText);
    EXPECT_EQ(s.nameColor, c.successText());
    EXPECT_EQ(s.pillColor, c.voiceActiveText);
}
