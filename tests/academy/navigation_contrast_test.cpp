// Text on the navigation's state fills stays legible in every theme: the rail tile's glyph or
// initial, the channel row's name and the status tile's title, in each state that changes
// their fill.
#include "config/app_colors.h"
#include "config/app_theme.h"
#include "config/color_math.h"
#include "config/theme_type.h"
#include "views/academy/academy_rail_rules.h"
#include "views/academy/channel_tile_style.h"
#include "views/academy/status_picker_helper.h"

#include <gtest/gtest.h>

namespace {
// The contrast body text needs (the ratio of relative luminances, 1 to 21).
constexpr double kLegible = 4.5;

// The ratio of text on a fill that may be translucent, over what lies under it.
double contrastOn(const QColor &text, const QColor &fill, const QColor &under)
{
    return ColorMath::contrastRatio(text, ColorMath::over(fill, under));
}

std::string themeLabel(ThemeType type) { return themeTypeName(type).toStdString(); }
} // namespace

TEST(NavigationContrast, RailTileForegroundOnItsFill)
{
    struct RailState {
        bool selected;
        bool highlighted;
    };
    const RailState states[] = {{true, false}, {true, true}, {false, true}, {false, false}};
    for (ThemeType type : allThemeTypes()) {
        const AppColors &c = AppTheme::getColors(type);
        for (const RailState &s : states) {
            const AcademyRailRules::TileColors tile = AcademyRailRules::tileColors(c, s.selected, s.highlighted);
            EXPECT_GE(contrastOn(tile.foreground, tile.fill, c.railBg), kLegible)
                << themeLabel(type) << " selected " << s.selected << " highlighted " << s.highlighted;
        }
    }
}

TEST(NavigationContrast, ChannelRowNameOnItsFill)
{
    struct RowState {
        const char *label;
        bool selected;
        bool hovered;
        bool unread;
        bool inVoiceRoom;
        const char *groupColor; // "" for none
    };
    const RowState states[] = {
        {"selected", true, false, false, false, ""},
        {"selected, hovered", true, true, false, false, ""},
        {"selected, green group", true, false, false, false, "#22aa66"},
        {"selected, hovered, yellow group", true, true, false, false, "#facc15"},
        {"selected, pale group", true, false, false, false, "#f1f5f9"},
        {"selected, dark group", true, false, false, false, "#1e1b4b"},
        {"hovered", false, true, false, false, ""},
        {"hovered, pale group", false, true, false, false, "#f1f5f9"},
        {"unread", false, false, true, false, ""},
        {"in the voice room", false, false, false, true, ""},
        {"at rest", false, false, false, false, ""},
    };
    for (ThemeType type : allThemeTypes()) {
        const AppColors &c = AppTheme::getColors(type);
        for (const RowState &s : states) {
            ChannelTileStyle::Inputs in;
            in.type = s.inVoiceRoom ? QStringLiteral("voice") : QStringLiteral("text");
            in.selected = s.selected;
            in.hovered = s.hovered;
            in.unreadCount = s.unread ? 3 : 0;
            in.inThisVoiceRoom = s.inVoiceRoom;
            if (*s.groupColor)
                in.groupColor = QColor(QString::fromLatin1(s.groupColor));
            const ChannelTileStyle row = ChannelTileStyle::of(in, c);
            EXPECT_GE(contrastOn(row.nameColor, row.background, c.sidebarBg), kLegible) << themeLabel(type) << ": " << s.label;
        }
    }
}

TEST(NavigationContrast, StatusTileTitleOnItsFill)
{
    struct TileState {
        bool selected;
        bool hovered;
    };
    const TileState states[] = {{true, false}, {true, true}, {false, true}, {false, false}};
    for (ThemeType type : allThemeTypes()) {
        const AppColors &c = AppTheme::getColors(type);
        for (const TileState &s : states) {
            const StatusPickerHelper::TileColors tile = StatusPickerHelper::tileColors(c, s.selected, s.hovered);
            // The tiles lie on the picker's nested card.
            EXPECT_GE(contrastOn(tile.title, tile.fill, c.cardNested), kLegible)
                << themeLabel(type) << " selected " << s.selected << " hovered " << s.hovered;
        }
    }
}
