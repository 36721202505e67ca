#include "providers/channel_organize_rules.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace ChannelOrganizeRules;

TEST(ChannelOrganizeRules, DragsAndStepsLandWhereTheUserDropped)
{
    struct OrganizeIndexCase {
        int count, from, to;
        std::optional<int> drag;
    } drags[] = {
        {3, 0, 3, 2}, // first of three dragged past the end lands last
        {3, 2, 0, 0},
        {3, 1, 1, 1}, // unchanged still goes through
        {3, 1, 2, 1}, // dropped just below itself
        {3, 3, 0, std::nullopt},
        {3, -1, 0, std::nullopt},
        {3, 0, 5, std::nullopt},
        {0, 0, 0, std::nullopt},
    };
    for (const auto &c : drags)
        EXPECT_EQ(dragTarget(c.count, c.from, c.to), c.drag) << c.from << "->" << c.to;
    EXPECT_EQ(stepTarget(3, 0, -1), std::nullopt);
    EXPECT_EQ(stepTarget(3, 0, +1), 1);
    EXPECT_EQ(stepTarget(3, 2, +1), std::nullopt);
    EXPECT_EQ(stepTarget(3, 2, -1), 1);
}

namespace {
Category organizeCategory(qint64 id, bool isPrivate, std::optional<qint64> groupId = std::nullopt)
{
    Category c;
    c.id = id;
    c.name = QStringLiteral("cat%1").arg(id);
    c.isPrivate = isPrivate;
    c.groupId = groupId;
    return c;
}

Channel organizeChannel(bool isPrivate, std::optional<qint64> groupId = std::nullopt)
{
    Channel ch;
    ch.id = 7;
    ch.isPrivate = isPrivate;
    ch.groupId = groupId;
    if (groupId)
        ch.groupName = QStringLiteral("old group");
    return ch;
}
} // namespace

TEST(ChannelOrganizeRules, MovingBetweenCategoriesDecidesGroupAndPrivacy)
{
    const OwningGroup paid{40, QStringLiteral("Paid study"), false, true};
    const OwningGroup openGroup{41, QStringLiteral("Open study"), false, false};
    struct MoveCase {
        const char *what;
        MoveInput input;
        std::optional<qint64> groupId;
        std::optional<QString> groupName;
        bool isPrivate, joined, left, privacyChanged;
    } cases[] = {
        {"private channel of a private category into a public one turns public",
         {organizeChannel(true), organizeCategory(1, true), organizeCategory(2, false), {}, {}},
         std::nullopt, std::nullopt, false, false, false, true},
        {"public channel into a public category stays as it is",
         {organizeChannel(false), organizeCategory(1, false), organizeCategory(2, false), {}, {}},
         std::nullopt, std::nullopt, false, false, false, false},
        {"public channel into a paid group's category joins it and turns private",
         {organizeChannel(false), organizeCategory(1, false), organizeCategory(2, false, 40), {}, paid},
         40, QStringLiteral("Paid study"), true, true, false, true},
        {"joining an open group also turns private",
         {organizeChannel(false), organizeCategory(1, false), organizeCategory(2, false, 41), {}, openGroup},
         41, QStringLiteral("Open study"), true, true, false, true},
        {"an unknown owning group takes the category's name",
         {organizeChannel(false), std::nullopt, organizeCategory(2, false, 43), {}, {}},
         43, QStringLiteral("cat2"), true, true, false, true},
        {"private group channel leaving its group's category for an open one turns public",
         {organizeChannel(true, 40), organizeCategory(1, false, 40), organizeCategory(2, false), paid, {}},
         std::nullopt, std::nullopt, false, false, true, true},
        {"a channel already in the target group keeps its group and name",
         {organizeChannel(true, 40), organizeCategory(1, false, 40), organizeCategory(2, false, 40), paid, paid},
         40, QStringLiteral("old group"), true, false, false, false},
        {"a group channel moved out of an unrelated category keeps its group",
         {organizeChannel(false, 40), organizeCategory(1, false), std::nullopt, {}, {}},
         40, QStringLiteral("old group"), false, false, false, false},
        {"into no category from a private one turns public",
         {organizeChannel(true), organizeCategory(1, true), std::nullopt, {}, {}},
         std::nullopt, std::nullopt, false, false, false, true},
        {"into a private category turns private",
         {organizeChannel(false), std::nullopt, organizeCategory(2, true), {}, {}},
         std::nullopt, std::nullopt, true, false, false, true},
    };
    for (const MoveCase &c : cases) {
        const MoveDecision d = decideMove(c.input);
        EXPECT_EQ(d.groupId, c.groupId) << c.what;
        EXPECT_EQ(d.groupName, c.groupName) << c.what;
        EXPECT_EQ(d.isPrivate, c.isPrivate) << c.what;
        EXPECT_EQ(d.joinedGroup, c.joined) << c.what;
        EXPECT_EQ(d.leftGroup, c.left) << c.what;
        EXPECT_EQ(d.privacyChanged, c.privacyChanged) << c.what;
    }
}

TEST(ChannelOrganizeRules, UpdateBodyCarriesOnlyGivenFieldsAndClearsWin)
{
    ChannelUpdate u;
    EXPECT_TRUE(updateBody(u).isEmpty());
    u.categoryId = 5;
    u.clearCategory = true;
    u.groupId = 9;
    u.isPrivate = false;
    u.name = QStringLiteral("renamed");
    u.position = 0;
    const QJsonObject body = updateBody(u);
    EXPECT_EQ(body, QJsonDocument::fromJson(R"({"name":"renamed","category_id":0,"group_id":9,"is_private":false,"position":0})").object());
    u.clearGroup = true;
    u.clearCategory = false;
    EXPECT_EQ(updateBody(u).value(QStringLiteral("group_id")).toInteger(), 0);
    EXPECT_EQ(updateBody(u).value(QStringLiteral("category_id")).toInteger(), 5);
}
