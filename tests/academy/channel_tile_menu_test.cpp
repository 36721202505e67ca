#include "views/academy/channel_tile_menu.h"

#include <gtest/gtest.h>

namespace {
QStringList channelMenuValues(const ChannelTileMenu::Rights &rights)
{
    QStringList values;
    for (const ChannelTileMenu::Entry &e : ChannelTileMenu::entries(rights))
        values << (e.value.isEmpty() ? QStringLiteral("-") : e.value);
    return values;
}
} // namespace

TEST(ChannelTileMenu, EntriesFollowTheRowsActions)
{
    struct ChannelMenuCase {
        const char *name;
        ChannelTileMenu::Rights rights;
        QStringList values;
    };
    const ChannelMenuCase cases[] = {
        {"read text channel without rights", {}, {"copy_id", "copy_mention"}},
        {"voice room with unread", {QStringLiteral("voice"), 2}, {"invite_voice", "mark_read", "copy_id", "copy_mention"}},
        {"queue", {QStringLiteral("queue")}, {"invite_voice", "copy_id", "copy_mention"}},
        {"manager, middle of the list",
         {QStringLiteral("text"), 0, true, true, true, true, true},
         {"move_up", "move_down", "move_to_cat", "edit", "copy_id", "copy_mention", "-", "delete"}},
        {"protected group channel: edit without delete",
         {QStringLiteral("forum"), 1, false, true, false, true, false},
         {"mark_read", "move_down", "edit", "copy_id", "copy_mention"}},
    };
    for (const ChannelMenuCase &c : cases)
        EXPECT_EQ(channelMenuValues(c.rights), c.values) << c.name;

    const auto all = ChannelTileMenu::entries({QStringLiteral("text"), 0, false, false, false, false, true});
    EXPECT_TRUE(all.last().destructive);
    EXPECT_EQ(all.last().glyph, char32_t(58534));
}

TEST(ChannelTileMenu, CopiesWriteTheExactId)
{
    const qint64 big = 9007199254740993; // beyond a script number's exact range
    EXPECT_EQ(ChannelTileMenu::idText(big), QStringLiteral("9007199254740993"));
    EXPECT_EQ(ChannelTileMenu::mentionText(big), QStringLiteral("<#9007199254740993>"));
    EXPECT_EQ(ChannelTileMenu::idText(1234567), QStringLiteral("1234567"));
}
