#include "utils/channel_icons.h"

#include <gtest/gtest.h>

namespace {
struct FieldChannel {
    QString type;
};
struct GetterChannel {
    QString type() const { return QStringLiteral("forum"); }
};
} // namespace

TEST(ChannelIcons, ByTypeStateRoleAndRules)
{
    using S = AppIconStyle;
    const struct {
        const char *type;
        ChannelIconOptions options;
        char32_t glyph;
        AppIconStyle style;
    } cases[] = {
        {"voice", {.isActive = true, .isRulesChannel = true}, 0xE40C, S::bold},
        {"voice", {}, 0xE44A, S::bold},
        {"voice", {.isEmphasized = true}, 0xE44A, S::duotone},
        {"stage", {.isActive = true, .isEmphasized = true}, 0xE0F2, S::fill},
        {"queue", {.isActive = true}, 0xE2B8, S::fill},
        {"announcement", {.isEmphasized = true}, 0xE324, S::duotone},
        {"forum", {}, 0xE17E, S::bold},
        {"forum", {.groupRole = GroupChannelRole::assignments}, 0xE17E, S::duotone},
        {"forum", {.groupRole = GroupChannelRole::assignments, .isEmphasized = true}, 0xE17E, S::duotone},
        {"forum", {.groupRole = GroupChannelRole::assignments, .isActive = true}, 0xE17E, S::fill},
        {"text", {.groupRole = GroupChannelRole::events}, 0xE7B4, S::duotone},
        {"video", {.isActive = true}, 0xE4DA, S::bold},
        {"video", {.isEmphasized = true}, 0xE4DA, S::bold},
        {"Voice", {.isActive = true}, 0xE2A2, S::bold},
        {"text", {.isActive = true}, 0xE2A2, S::bold},
        {"", {}, 0xE2A2, S::bold},
    };
    for (const auto &c : cases) {
        const AppIconData icon = resolveChannelIconByType(QString::fromLatin1(c.type), c.options);
        EXPECT_EQ(icon.bold.codePoint, c.glyph) << c.type;
        EXPECT_EQ(icon.style, c.style) << c.type;
    }
    EXPECT_EQ(resolveChannelIcon(FieldChannel{QStringLiteral("voice")}, {.isActive = true}).style, S::fill);
    EXPECT_EQ(resolveChannelIcon(GetterChannel{}).bold.codePoint, 0xE17Eu);
}

TEST(ChannelIcons, GroupRoles)
{
    EXPECT_EQ(groupChannelRoleIcon(GroupChannelRole::events, false, false).style, AppIconStyle::regular);
    EXPECT_EQ(groupChannelRoleIcon(GroupChannelRole::announcements).bold.codePoint, 0xE324u);
    EXPECT_EQ(groupChannelRoleIcon(GroupChannelRole::announcements, true, false).style, AppIconStyle::fill);
    const AppLocalizations ru(QStringLiteral("ru")), uz(QStringLiteral("uz")), en(QStringLiteral("en"));
    EXPECT_EQ(groupChannelRoleLabel(ru, GroupChannelRole::assignments), QStringLiteral("Задания"));
    EXPECT_EQ(groupChannelRoleLabel(uz, GroupChannelRole::announcements), QStringLiteral("E'lonlar"));
    EXPECT_EQ(groupChannelRoleLabel(en, GroupChannelRole::events), QStringLiteral("Events"));
}
