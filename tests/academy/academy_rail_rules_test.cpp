#include "views/academy/academy_rail_rules.h"

#include <gtest/gtest.h>

using Rail = AcademyRailRules;

TEST(AcademyRailRules, CountBadgeCapsAtNinetyNine)
{
    const std::pair<int, const char *> cases[] = {{-3, ""}, {0, ""}, {1, "1"}, {99, "99"}, {100, "99+"}, {12345, "99+"}};
    for (const auto &[count, text] : cases)
        EXPECT_EQ(Rail::countBadgeText(count), QString::fromUtf8(text)) << count;
}

TEST(AcademyRailRules, BadgeAndVoiceMarkerFollowSelectionAndUnread)
{
    struct RailMarkCase {
        int unread;
        bool selected;
        bool badge;
        bool markerOnTop;
    };
    const RailMarkCase cases[] = {
        {0, false, false, false}, {1, false, true, true}, {5, true, false, false}, {0, true, false, false}};
    for (const RailMarkCase &c : cases) {
        EXPECT_EQ(Rail::showsCountBadge(c.unread, c.selected), c.badge) << c.unread << c.selected;
        EXPECT_EQ(Rail::voiceMarkerOnTop(c.unread, c.selected), c.markerOnTop) << c.unread << c.selected;
    }
}

TEST(AcademyRailRules, TileIsSelectedOnlyWhenNoOtherModeCoversIt)
{
    const QString a = QStringLiteral("9007199254740993");
    EXPECT_TRUE(Rail::tileSelected(a, a, false, false, false));
    EXPECT_FALSE(Rail::tileSelected(a, QStringLiteral("9007199254740992"), false, false, false));
    EXPECT_FALSE(Rail::tileSelected(a, a, true, false, false));
    EXPECT_FALSE(Rail::tileSelected(a, a, false, true, false));
    EXPECT_FALSE(Rail::tileSelected(a, a, false, false, true));
    EXPECT_FALSE(Rail::tileSelected(QString(), QString(), false, false, false));
}

TEST(AcademyRailRules, TileSpacingsByPlaceInTheList)
{
    struct RailSpacingCase {
        int index;
        int count;
        Rail::TileSpacing spacing;
    };
    const RailSpacingCase cases[] = {
        {0, 1, {14, 11}}, {0, 3, {14, 4}}, {1, 3, {4, 4}}, {2, 3, {4, 11}}, {0, 2, {14, 4}}, {1, 2, {4, 11}}};
    for (const RailSpacingCase &c : cases)
        EXPECT_EQ(Rail::tileSpacing(c.index, c.count), c.spacing) << c.index << "/" << c.count;
}

TEST(AcademyRailRules, PressIsReleasedPastEighteenPixels)
{
    EXPECT_FALSE(Rail::pressTravelled({10, 10}, {28, 10}));
    EXPECT_TRUE(Rail::pressTravelled({10, 10}, {29, 10}));
    EXPECT_TRUE(Rail::pressTravelled({0, 0}, {13, 13}));
}

TEST(AcademyRailRules, InitialsAndLetters)
{
    EXPECT_EQ(Rail::academyInitial(QStringLiteral("physics")), QStringLiteral("P"));
    EXPECT_EQ(Rail::academyInitial(QString()), QStringLiteral("?"));
    EXPECT_EQ(Rail::academyInitial(QString::fromUtf8("\xF0\x9F\x93\x9A books")), QString::fromUtf8("\xF0\x9F\x93\x9A"));
    EXPECT_EQ(Rail::avatarLetter(QString()), QStringLiteral("U"));
    EXPECT_EQ(Rail::avatarLetter(QStringLiteral("zoe")), QStringLiteral("Z"));
    EXPECT_FALSE(Rail::highlighted(true, true, true));
    EXPECT_TRUE(Rail::highlighted(false, false, true));
}

TEST(AcademyRailRules, TileMenuOffersMarkReadOnlyWithUnread)
{
    using E = Rail::MenuEntry;
    const QList<E> read = {{"info", 0xE2CE, false}, {"members", 0xE68E, false}, {"invite", 0xE4D0, true}};
    EXPECT_EQ(Rail::tileMenuEntries(0), read);
    QList<E> unread = {{"mark_read", 0xE182, true}, {QString(), 0, false}};
    unread += read;
    EXPECT_EQ(Rail::tileMenuEntries(3), unread);

    Rail rail;
    const QVariantList sheet = rail.tileMenu(3, true);
    ASSERT_EQ(sheet.size(), 4);
    EXPECT_EQ(sheet.first().toMap().value("value").toString(), QStringLiteral("mark_read"));
    EXPECT_EQ(rail.tileMenu(3, false).size(), 5);
}
