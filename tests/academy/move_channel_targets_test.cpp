#include "views/academy/move_channel_targets.h"

#include <gtest/gtest.h>

namespace {
Category moveCategory(qint64 id, const char *name, bool isPrivate = false, std::optional<qint64> groupId = std::nullopt)
{
    Category c;
    c.id = id;
    c.name = QString::fromLatin1(name);
    c.isPrivate = isPrivate;
    c.groupId = groupId;
    return c;
}
Channel moveChannel(qint64 id, std::optional<qint64> categoryId)
{
    Channel c;
    c.id = id;
    c.categoryId = categoryId;
    return c;
}
ChannelGroup moveGroup(std::optional<Category> category, int channels)
{
    ChannelGroup g;
    g.category = category;
    for (int i = 0; i < channels; ++i)
        g.channels.append(moveChannel(100 + i, category ? std::optional<qint64>(category->id) : std::nullopt));
    return g;
}
} // namespace

TEST(MoveChannelTargets, SnapshotListsLooseRowThenCategoriesWithCounts)
{
    const Category general = moveCategory(1, "General");
    const Category staff = moveCategory(2, "Staff", true);
    const Category empty = moveCategory(3, "Empty");
    const QList<ChannelGroup> groups = {moveGroup(std::nullopt, 2), moveGroup(general, 3), moveGroup(staff, 1)};

    const auto snap = MoveChannelTargets::snapshot(moveChannel(5, 1), {general, staff, empty}, groups);
    ASSERT_EQ(snap.targets.size(), 4);
    EXPECT_FALSE(snap.targets[0].catId.has_value());
    EXPECT_EQ(snap.targets[0].count, 2);
    EXPECT_FALSE(snap.targets[0].isCurrent);
    EXPECT_EQ(snap.targets[1].catId, 1);
    EXPECT_EQ(snap.targets[1].count, 3);
    EXPECT_TRUE(snap.targets[1].isCurrent);
    EXPECT_TRUE(snap.targets[2].isPrivate);
    EXPECT_EQ(snap.targets[2].count, 1);
    EXPECT_EQ(snap.targets[3].count, 0);
    EXPECT_TRUE(snap.showsInheritNotice);
}

TEST(MoveChannelTargets, NoCategoriesGiveTheLooseRowAloneAsCurrent)
{
    const auto snap = MoveChannelTargets::snapshot(moveChannel(5, std::nullopt), {}, {moveGroup(std::nullopt, 4)});
    ASSERT_EQ(snap.targets.size(), 1);
    EXPECT_TRUE(snap.targets[0].isCurrent);
    EXPECT_EQ(snap.targets[0].count, 4);
    EXPECT_FALSE(snap.showsInheritNotice);
}

TEST(MoveChannelTargets, OwnedGroupFromTheCategoryLookupThenItsGroupId)
{
    MoveChannelTargets::GroupLookup lookup;
    lookup.groupForCategory = [](qint64 categoryId) -> std::optional<MoveChannelTargets::OwnedGroup> {
        if (categoryId == 1)
            return MoveChannelTargets::OwnedGroup{11, QStringLiteral("Owners"), QColor(Qt::red)};
        return std::nullopt;
    };
    lookup.groupById = [](qint64 groupId) -> std::optional<MoveChannelTargets::OwnedGroup> {
        return MoveChannelTargets::OwnedGroup{groupId, QStringLiteral("By id"), std::nullopt};
    };
    const auto snap = MoveChannelTargets::snapshot(moveChannel(5, std::nullopt),
                                                   {moveCategory(1, "A"), moveCategory(2, "B", false, 22), moveCategory(3, "C")},
                                                   {}, lookup);
    ASSERT_EQ(snap.targets.size(), 4);
    EXPECT_EQ(snap.targets[1].ownedGroup->id, 11);
    EXPECT_EQ(snap.targets[2].ownedGroup->id, 22);
    EXPECT_FALSE(snap.targets[3].ownedGroup.has_value());
    EXPECT_TRUE(snap.showsInheritNotice);

    const auto plain = MoveChannelTargets::snapshot(moveChannel(5, 3), {moveCategory(3, "C")}, {});
    EXPECT_FALSE(plain.showsInheritNotice);
    EXPECT_TRUE(plain.targets[1].isCurrent);
}
