#include "community_backend.h"
#include "providers/channel_provider.h"
#include "providers/member_provider.h"
#include "utils/markup/in_app_link.h"
#include "views/chat/channel_markup_context.h"

namespace {

constexpr qint64 kMarkupGeneral = 1300000000000000002;

// The names a channel's bubbles and composer resolve markup with, from stores loaded off the devserver.
class ChannelMarkupContextTest : public CommunityBackend {
protected:
    void SetUp() override
    {
        CommunityBackend::SetUp();
        ChannelProvider::Dependencies deps;
        deps.timer = &timer;
        channels = std::make_unique<ChannelProvider>(std::move(deps));
        members = std::make_unique<MemberProvider>(MemberProvider::Dependencies{&timer});
        context.setChannelProviderObject(channels.get());
        context.setMemberProviderObject(members.get());
    }
    void TearDown() override
    {
        context.setChannelProviderObject(nullptr);
        context.setMemberProviderObject(nullptr);
        members.reset();
        channels.reset();
        CommunityBackend::TearDown();
    }

    std::unique_ptr<ChannelProvider> channels;
    std::unique_ptr<MemberProvider> members;
    ChannelMarkupContext context;
};

TEST_F(ChannelMarkupContextTest, TakesTheAcademysNamesAndFormatsBodiesWithThem)
{
    EXPECT_TRUE(context.channels().isEmpty());
    EXPECT_TRUE(context.members().isEmpty());
    EXPECT_EQ(context.formatted(QStringLiteral("5"), QStringLiteral("hi #general")), QStringLiteral("hi #general"));

    runVoid(channels->fetchChannels(kAcademyA));
    runVoid(members->fetchMembers(kAcademyA));
    ASSERT_FALSE(context.channels().isEmpty());
    ASSERT_FALSE(context.members().isEmpty());
    // Records the composer's controller reads as they are.
    EXPECT_EQ(context.channels().first().metaType(), QMetaType::fromType<Channel>());
    EXPECT_EQ(context.members().first().metaType(), QMetaType::fromType<Member>());

    const QString body = context.formatted(QStringLiteral("5"), QStringLiteral("hi @Teacher Timur in #general"));
    EXPECT_TRUE(body.contains(InAppLink::channel(kMarkupGeneral))) << body.toStdString();
    EXPECT_TRUE(body.contains(InAppLink::mention(QStringLiteral("Teacher Timur")))) << body.toStdString();

    // The stores' unchanged lists are no change; another academy's are.
    QSignalSpy changed(&context, &ChannelMarkupContext::changed);
    const int revision = context.revision();
    context.refresh();
    EXPECT_EQ(changed.count(), 0);
    runVoid(channels->fetchChannels(kAcademyB));
    EXPECT_GT(context.revision(), revision);
    EXPECT_TRUE(context.members().isEmpty()); // academy B's members are not loaded
    EXPECT_FALSE(context.formatted(QStringLiteral("5"), QStringLiteral("hi @Teacher Timur")).contains(
        InAppLink::mention(QStringLiteral("Teacher Timur"))));
}

} // namespace
