#include "providers/channel_provider.h"
#include "providers/group_provider.h"
#include "providers/member_provider.h"
#include "providers/voice_provider.h"
#include "views/academy/category_derived_values.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
QVariantMap derivedRow(qint64 id, const char *type)
{
    return {{QStringLiteral("id"), QString::number(id)}, {QStringLiteral("type"), QString::fromLatin1(type)}};
}

class CategoryDerivedValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        values.setCategoryId(QStringLiteral("300"));
        values.setChannels({derivedRow(1, "text"), derivedRow(2, "voice"), derivedRow(3, "stage"), derivedRow(4, "text")});
        values.setChannelProvider(&channels);
        values.setVoiceProvider(&voice);
        values.setGroupProvider(&groups);
        values.setMemberProvider(&members);
        values.setOwnerId(QStringLiteral("10"));
        values.setUserId(QStringLiteral("20"));
    }
    ChannelProvider channels;
    VoiceProvider voice;
    GroupProvider groups;
    MemberProvider members;
    CategoryDerivedValues values;
};
} // namespace

TEST_F(CategoryDerivedValuesTest, SumsNotifyOnlyWhenTheyChange)
{
    QSignalSpy unread(&values, &CategoryDerivedValues::unreadCountChanged);
    QSignalSpy voiceCount(&values, &CategoryDerivedValues::voiceCountChanged);
    values.setUnreadCounts({{QStringLiteral("1"), 2}, {QStringLiteral("4"), 97}, {QStringLiteral("99"), 5}});
    EXPECT_EQ(values.unreadCount(), 99);
    values.setUnreadCounts({{QStringLiteral("1"), 97}, {QStringLiteral("4"), 2}}); // same sum
    EXPECT_EQ(unread.count(), 1);

    // Text channels never count, whatever the engine says of their ids.
    voice.participantsByChannel = {{1, {7, 8, 9}}, {2, {}}, {3, {7, 8}}};
    voice.notify();
    EXPECT_EQ(values.voiceCount(), 2);
    voice.speakingAcademyIds.insert(5); // a change the badge does not show
    voice.notify();
    EXPECT_EQ(voiceCount.count(), 1);
    voice.participantsByChannel.clear();
    voice.notify();
    EXPECT_EQ(values.voiceCount(), 0);
    EXPECT_EQ(voiceCount.count(), 2);
}

TEST_F(CategoryDerivedValuesTest, CollapsedIsSharedAndASearchShowsItOpen)
{
    QSignalSpy collapsed(&values, &CategoryDerivedValues::collapsedChanged);
    values.toggleCollapsed();
    EXPECT_TRUE(values.isCollapsed());
    EXPECT_TRUE(values.shownCollapsed());
    values.setSearching(true);
    EXPECT_TRUE(values.isCollapsed());
    EXPECT_FALSE(values.shownCollapsed());
    values.setSearching(false);
    EXPECT_TRUE(values.shownCollapsed());
    EXPECT_EQ(collapsed.count(), 3);
    // Another category's change is not this one's.
    channels.toggleCategoryCollapsed(qint64(301));
    EXPECT_EQ(collapsed.count(), 3);
    channels.expandAllCategories();
    EXPECT_FALSE(values.isCollapsed());
}

TEST_F(CategoryDerivedValuesTest, OwnedGroupByIdThenByCategoryAndWhoManagesIt)
{
    QSignalSpy owned(&values, &CategoryDerivedValues::ownedGroupChanged);
    LearningGroupInfo byCategory;
    byCategory.id = 8;
    byCategory.categoryId = 300;
    byCategory.academyId = 1;
    groups.groups.insert(1, {byCategory});
    emit groups.changed();
    EXPECT_EQ(values.ownedGroup()->id, 8); // no group id on the category: found through it
    EXPECT_FALSE(values.canManageGroup());
    values.setOwnerId(QStringLiteral("20"));
    EXPECT_TRUE(values.canManageGroup()); // the owner
    values.setOwnerId(QStringLiteral("10"));

    LearningGroupInfo byId = byCategory;
    byId.id = 7;
    byId.categoryId = 0;
    byId.canManage = true;
    groups.groups[1].append(byId);
    values.setCategoryGroupId(QStringLiteral("7"));
    EXPECT_EQ(values.ownedGroup()->id, 7);
    EXPECT_TRUE(values.canManageGroup());
    const int changes = owned.count();
    emit groups.changed();
    EXPECT_EQ(owned.count(), changes);

    values.setCategoryGroupId(QStringLiteral("-3")); // not a group id: the category look-up
    EXPECT_EQ(values.ownedGroup()->id, 8);
    values.setGroupProvider(nullptr);
    EXPECT_FALSE(values.ownedGroup());
}

TEST(CategoryDerivedValuesRule, ManagingAGroupTakesTheWiderRights)
{
    LearningGroupInfo group;
    group.academyId = 1;
    EXPECT_FALSE(CategoryDerivedValues::canManageGroupFor(group, 10, std::nullopt, nullptr));
    EXPECT_TRUE(CategoryDerivedValues::canManageGroupFor(group, 10, 10, nullptr));
    EXPECT_FALSE(CategoryDerivedValues::canManageGroupFor(group, 10, 20, nullptr));
    group.canManage = true;
    EXPECT_TRUE(CategoryDerivedValues::canManageGroupFor(group, 10, std::nullopt, nullptr));
}
