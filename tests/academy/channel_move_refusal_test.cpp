#include "community_backend.h"
#include "providers/channel_provider.h"

namespace {
constexpr qint64 kMoveOffTopic = 1300000000000000003;
constexpr qint64 kMoveStaffCategory = 1310000000000000003;
constexpr qint64 kMovePhrase = 1300000000000000013;

class ChannelMoveRefusalTest : public CommunityBackend {
protected:
    void SetUp() override
    {
        CommunityBackend::SetUp();
        ChannelProvider::Dependencies deps;
        deps.timer = &timer;
        provider = std::make_unique<ChannelProvider>(std::move(deps));
    }
    void TearDown() override
    {
        provider.reset();
        CommunityBackend::TearDown();
    }
    std::unique_ptr<ChannelProvider> provider;
};
} // namespace

TEST_F(ChannelMoveRefusalTest, TheOwnerMovesAChannel)
{
    runVoid(provider->fetchChannels(kAcademyA));
    EXPECT_TRUE(run(provider->moveChannelToCategory(kMoveOffTopic, kMoveStaffCategory)));
    EXPECT_EQ(provider->getChannelById(kMoveOffTopic)->categoryId, kMoveStaffCategory);
}

TEST_F(ChannelMoveRefusalTest, AMoveWithoutTheRightIsRefusedAndUndone)
{
    // The sample user holds no manage-channels right in academy B.
    runVoid(provider->fetchChannels(kAcademyB));
    const QList<ChannelGroup> before = provider->channelGroups();
    ASSERT_FALSE(provider->getChannelById(kMovePhrase)->categoryId);

    // Refused: the groups are put back and the server's own words are kept for the toast,
    // not the table's sentence for any 403.
    EXPECT_FALSE(run(provider->moveChannelToCategory(kMovePhrase, kMoveStaffCategory)));
    EXPECT_FALSE(provider->getChannelById(kMovePhrase)->categoryId);
    EXPECT_EQ(provider->channelGroups().size(), before.size());
    ASSERT_TRUE(provider->error());
    EXPECT_EQ(*provider->error(), QStringLiteral("You need the Manage Channels permission to move this channel"));
}
