#include "models/ws_event.h"
#include "services/offline_cache_service.h"
#include "providers/academy_provider.h"
#include "providers/auth_provider.h"
#include "providers/channel_provider.h"
#include "providers/member_provider.h"
#include "providers/message_provider.h"
#include "utils/manual_app_timer.h"
#include "utils/preference_store.h"
#include "views/chat/channel_pane_state.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kPaneAcademy = 40;
constexpr qint64 kPaneChannel = 41;
constexpr qint64 kPaneSelf = 7;
constexpr qint64 kPaneOther = 8;

// Real stores fed directly, with no server: what the pane reads of them.
class ChannelPaneStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The session store caches the signed-in profile: into a folder of this test's own.
        ASSERT_TRUE(dir.isValid());
        OfflineCacheService::setFolder(dir.path());
        AcademyProvider::Dependencies academyDeps;
        academyDeps.timer = &timer;
        academyDeps.currentUserId = [] { return kPaneSelf; };
        academies = std::make_unique<AcademyProvider>(academyDeps);
        ChannelProvider::Dependencies channelDeps;
        channelDeps.timer = &timer;
        channels = std::make_unique<ChannelProvider>(channelDeps);
        MessageProvider::Dependencies messageDeps;
        messageDeps.timer = &timer;
        messageDeps.monotonicMs = [this] { return nowMs; };
        messageDeps.preferences = std::make_shared<MemoryPreferenceStore>();
        messages = std::make_unique<MessageProvider>(messageDeps);
        members = std::make_unique<MemberProvider>(MemberProvider::Dependencies{&timer});
        state.setAcademyProvider(academies.get());
        state.setChannelProvider(channels.get());
        state.setMessageProvider(messages.get());
        state.setMemberProvider(members.get());
        state.setAuthProvider(&auth);
    }

    void TearDown() override { OfflineCacheService::setFolder(QString()); }

    void signIn(bool restricted = false)
    {
        User self = User::fromJson(QJsonObject{{"id", kPaneSelf}, {"username", "me"}});
        self.isRestricted = restricted;
        auth.updateLocalUser(self);
    }
    void openAcademy(qint64 ownerId)
    {
        academies->selectAcademy(Academy::fromJson(QJsonObject{{"id", kPaneAcademy}, {"name", "A"}, {"owner_id", ownerId}}));
    }
    void openChannel(const QString &type)
    {
        channels->selectChannel(Channel::fromJson(
            QJsonObject{{"id", kPaneChannel}, {"academy_id", kPaneAcademy}, {"name", "general"}, {"type", type}}));
    }
    // A negative value: the user is not among the loaded members.
    void setOwnPermissions(qint64 permissions)
    {
        QJsonArray list{QJsonObject{{"id", 1},
                                    {"academy_id", kPaneAcademy},
                                    {"user_id", kPaneOther},
                                    {"user", QJsonObject{{"id", kPaneOther}, {"username", "bob"}, {"display_name", "Bob"}}}}};
        if (permissions >= 0)
            list.append(QJsonObject{{"id", 2}, {"academy_id", kPaneAcademy}, {"user_id", kPaneSelf}, {"effective_permissions", permissions}});
        members->applyMembersAnswer(kPaneAcademy, QJsonValue(list));
        state.refresh(); // the store's fetch notifies once the answer is in

    }

    QTemporaryDir dir;
    ManualAppTimer timer;
    qint64 nowMs = 1000;
    std::unique_ptr<AcademyProvider> academies;
    std::unique_ptr<ChannelProvider> channels;
    std::unique_ptr<MessageProvider> messages;
    std::unique_ptr<MemberProvider> members;
    AuthProvider auth;
    ChannelPaneState state;
};

TEST_F(ChannelPaneStateTest, RightsComeFromTheChannelTheMemberAndTheUser)
{
    struct PaneRightsCase {
        const char *name;
        qint64 ownerId;
        qint64 permissions; // the user's member permissions; -1: not a loaded member
        const char *type;
        bool restricted;
        bool send, attach, manage, drop;
    };
    const PaneRightsCase cases[] = {
        {"owner of an announcement channel", kPaneSelf, 0x1, "announcement", false, true, true, true, true},
        {"member with send and attach", 1, 0x1 | 0x40 | 0x100, "text", false, true, true, false, true},
        {"member without attach", 1, 0x1 | 0x40, "text", false, true, false, false, false},
        {"member who may only read", 1, 0x1, "text", false, false, false, false, false},
        {"send bit alone does not open an announcement", 1, 0x1 | 0x40 | 0x100, "announcement", false, false, true, false, false},
        {"moderator may delete others' messages", 1, 0x1 | 0x40 | 0x80, "text", false, true, false, true, false},
        {"restricted owner keeps rights but gets no drop zone", kPaneSelf, 0x1, "text", true, true, true, true, false},
        {"not yet among the loaded members", 1, -1, "text", false, true, true, false, true},
    };
    for (const PaneRightsCase &c : cases) {
        SCOPED_TRACE(c.name);
        signIn(c.restricted);
        openAcademy(c.ownerId);
        openChannel(QString::fromLatin1(c.type));
        setOwnPermissions(c.permissions);
        EXPECT_EQ(state.content(), "column");
        EXPECT_EQ(state.canSend(), c.send);
        EXPECT_EQ(state.canAttach(), c.attach);
        EXPECT_EQ(state.canManageMessages(), c.manage);
        EXPECT_EQ(state.dropEnabled(), c.drop);
        EXPECT_EQ(state.isRestricted(), c.restricted);
        EXPECT_EQ(state.conversationKey(), "channel_41");
        EXPECT_EQ(state.isAcademyOwnerSelf(), c.ownerId == kPaneSelf);
    }
}

TEST_F(ChannelPaneStateTest, MessageAreaAndChangesFollowTheMessageStore)
{
    signIn();
    openAcademy(kPaneSelf);
    openChannel(QStringLiteral("text"));
    EXPECT_EQ(state.listIdentity(), "channel_chat_loading");
    QSignalSpy changes(&state, &ChannelPaneState::changed);
    messages->applyPage(kPaneChannel, false, {});
    state.refresh();
    EXPECT_EQ(state.listIdentity(), "channel_chat_41_empty");
    EXPECT_EQ(changes.count(), 1);
    // Nothing the pane shows changed: no change reported.
    state.refresh();
    EXPECT_EQ(changes.count(), 1);
    Message m;
    m.id = 90;
    m.channelId = kPaneChannel;
    m.userId = kPaneOther;
    messages->applyPage(kPaneChannel, false, {std::make_shared<const Message>(m)});
    state.refresh();
    EXPECT_EQ(state.listState(), "messages");
}

TEST_F(ChannelPaneStateTest, TypingNamesOthersByTheirMemberUser)
{
    signIn();
    messages->setCurrentUser(auth.currentUser());
    openAcademy(kPaneSelf);
    setOwnPermissions(0x1);
    openChannel(QStringLiteral("text"));
    QSignalSpy typing(&state, &ChannelPaneState::typingChanged);
    auto typingStart = [&](qint64 userId) {
        WsEvent e;
        e.t = QStringLiteral("TYPING_START");
        e.d = QJsonObject{{"channel_id", kPaneChannel}, {"user_id", userId}};
        messages->onWsEvent(e);
    };
    typingStart(kPaneOther);
    typingStart(kPaneSelf); // never listed
    typingStart(99);        // no member record: shown as someone
    ASSERT_EQ(state.typingForm(), "two");
    const QVariantList entries = state.typingEntries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].toMap().value("name").toString(), "Bob");
    EXPECT_TRUE(entries[0].toMap().value("user").isValid());
    EXPECT_EQ(entries[1].toMap().value("name").toString(), "");
    const int changesSoFar = typing.count();
    typingStart(kPaneOther); // the same people: no change
    EXPECT_EQ(typing.count(), changesSoFar);
    nowMs += MessageProvider::typingWindowMs + 10;
    timer.advance(MessageProvider::typingWindowMs + 10);
    EXPECT_EQ(state.typingForm(), "idle");
}

} // namespace
