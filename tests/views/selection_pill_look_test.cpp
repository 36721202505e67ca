#include "views/common/selection_pill_look.h"

#include "config/app_theme.h"

#include <gtest/gtest.h>

namespace {
using Look = SelectionPillLook::Targets;
namespace PillMode = AppSelectionPillMode;

struct PillCase {
    const char *name;
    PillMode::Mode mode;
    SelectionPillLook::Flags flags;
    std::optional<double> selectedHeight;
    double height;
    bool visible;
    int duration;
};

const PillCase kPillCases[] = {
    {"tile hidden", PillMode::Tile, {}, std::nullopt, 4, false, 150},
    {"tile hovered", PillMode::Tile, {false, true, false, false}, std::nullopt, 11, true, 150},
    {"tile unread", PillMode::Tile, {false, false, true, false}, std::nullopt, 6, true, 150},
    {"tile selected", PillMode::Tile, {true, false, false, false}, std::nullopt, 18, true, 250},
    {"tile selected 20", PillMode::Tile, {true, false, false, false}, 20.0, 20, true, 250},
    {"tile hovered beats unread", PillMode::Tile, {false, true, true, false}, std::nullopt, 11, true, 150},
    {"tile pressed unread stays at least 4", PillMode::Tile, {false, false, true, true}, std::nullopt, 5.04, true, 80},
    {"tall selected", PillMode::Tall, {true, false, false, false}, std::nullopt, 24, true, 250},
    {"tall hovered", PillMode::Tall, {false, true, false, false}, std::nullopt, 14, true, 150},
    {"tall unread", PillMode::Tall, {false, false, true, false}, std::nullopt, 7, true, 150},
    {"rail unread", PillMode::Rail, {false, false, true, false}, std::nullopt, 8, true, 150},
    {"rail hovered", PillMode::Rail, {false, true, false, false}, std::nullopt, 20, true, 150},
    {"rail selected", PillMode::Rail, {true, false, false, false}, std::nullopt, 40, true, 250},
    {"rail selected pressed", PillMode::Rail, {true, false, false, true}, std::nullopt, 33.6, true, 80},
    {"hidden and pressed keeps 4", PillMode::Rail, {false, false, false, true}, std::nullopt, 4, false, 80},
};
} // namespace

TEST(SelectionPillLook, TargetsByModeAndFlags)
{
    const AppColors &dark = AppTheme::getColors(ThemeType::emeraldDark);
    for (const PillCase &c : kPillCases) {
        SCOPED_TRACE(c.name);
        const Look t = SelectionPillLook::targets(dark, c.mode, c.flags, std::nullopt, c.selectedHeight, false);
        EXPECT_NEAR(t.height, c.height, 1e-9);
        EXPECT_EQ(t.visible, c.visible);
        EXPECT_EQ(t.opacity, c.visible ? 1 : 0);
        EXPECT_EQ(t.offset, c.visible ? 0 : -1);
        EXPECT_EQ(t.durationMs, c.duration);
        EXPECT_EQ(t.pressCurve, c.flags.pressed);
        EXPECT_EQ(SelectionPillLook::targets(dark, c.mode, c.flags, std::nullopt, c.selectedHeight, true).durationMs, 0);
    }
}

TEST(SelectionPillLook, BoxSizes)
{
    EXPECT_EQ(SelectionPillLook::boxHeight(PillMode::Tile, std::nullopt, 10), 20);
    EXPECT_EQ(SelectionPillLook::boxHeight(PillMode::Tile, 26.0, 10), 26);
    EXPECT_EQ(SelectionPillLook::boxHeight(PillMode::Tile, 12.0, 10), 20);
    EXPECT_EQ(SelectionPillLook::boxHeight(PillMode::Tall, std::nullopt, 10), 24);
    EXPECT_EQ(SelectionPillLook::boxHeight(PillMode::Rail, 30.0, 10), 40);
    EXPECT_EQ(SelectionPillLook::boxHeight(PillMode::Mini, 30.0, 10), 10);
    EXPECT_EQ(SelectionPillLook::boxWidth(PillMode::Tile, 7), 3);
    EXPECT_EQ(SelectionPillLook::boxWidth(PillMode::Tall, 7), 3);
    EXPECT_EQ(SelectionPillLook::boxWidth(PillMode::Rail, 7), 4);
    EXPECT_EQ(SelectionPillLook::boxWidth(PillMode::Mini, 7), 7);
}

TEST(SelectionPillLook, Colours)
{
    const AppColors &dark = AppTheme::getColors(ThemeType::emeraldDark);
    const AppColors &light = AppTheme::getColors(ThemeType::classicLight);
    const QColor red(Qt::red);
    const auto colour = [](const AppColors &p, PillMode::Mode mode, SelectionPillLook::Flags f, std::optional<QColor> c) {
        return SelectionPillLook::targets(p, mode, f, c, std::nullopt, false).color;
    };
    const SelectionPillLook::Flags selected{true, false, false, false};
    const SelectionPillLook::Flags hovered{false, true, false, false};
    const SelectionPillLook::Flags unread{false, false, true, false};
    EXPECT_EQ(colour(dark, PillMode::Tile, selected, std::nullopt), dark.selectionPill);
    EXPECT_EQ(colour(dark, PillMode::Rail, selected, std::nullopt), dark.selectionPillRail);
    EXPECT_EQ(colour(dark, PillMode::Tile, selected, red), red);
    EXPECT_EQ(colour(dark, PillMode::Tile, unread, red), dark.selectionPillUnread) << "unread never takes the caller's colour";
    EXPECT_EQ(colour(dark, PillMode::Tile, hovered, std::nullopt), dark.selectionPillHover);
    EXPECT_EQ(colour(dark, PillMode::Rail, hovered, std::nullopt), dark.selectionPillRailHover);
    EXPECT_NEAR(colour(dark, PillMode::Tile, hovered, red).alphaF(), 0.62, 0.002);
    EXPECT_NEAR(colour(light, PillMode::Tile, hovered, red).alphaF(), 0.5, 0.002);
    EXPECT_EQ(SelectionPillLook::miniColor(dark, std::nullopt), dark.selectionPill);
    EXPECT_EQ(SelectionPillLook::miniColor(dark, red), red);
}
