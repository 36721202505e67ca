#include "community_backend.h"
#include "models/ws_event.h"
#include "providers/member_provider.h"
#include "providers/presence_provider.h"
#include "services/api_realtime_credentials.h"
#include "services/websocket_service.h"
#include "services/ws_resync.h"

#include <QAbstractItemModelTester>

namespace {

constexpr qint64 kMemberOwner = 1200000000000000001; // the signed-in sample user, owner of academy A
constexpr qint64 kMemberSecond = 1200000000000000002;
constexpr qint64 kMemberThird = 1200000000000000003;
constexpr qint64 kMemberInBoth = 1200000000000000004;
constexpr qint64 kMemberNewcomer = 1200000000000000077;

WsEvent memberEvent(const QString &type, const QJsonObject &data)
{
    WsEvent e;
    e.t = type;
    e.d = data;
    return e;
}

QJsonObject memberJsonOf(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

QCoro::Task<std::optional<QString>> memberTestToken()
{
    std::optional<QString> token = co_await StorageService::getAccessToken();
    co_return token;
}

class MemberProviderTest : public CommunityBackend {
protected:
    void SetUp() override
    {
        CommunityBackend::SetUp();
        PresenceProvider::Dependencies presenceDeps;
        presenceDeps.timer = &timer;
        presenceDeps.selfUserId = [] { return kMemberOwner; };
        presenceDeps.isBlocked = [](qint64) { return false; };
        presence = std::make_unique<PresenceProvider>(std::move(presenceDeps));
        members = std::make_unique<MemberProvider>(MemberProvider::Dependencies{&timer});
        testerA = std::make_unique<QAbstractItemModelTester>(members->model(kAcademyA),
                                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override
    {
        testerA.reset();
        members.reset();
        presence.reset();
        socket.reset();
        CommunityBackend::TearDown();
    }

    QString membersPathOf(qint64 academyId) const { return QStringLiteral("/api/v1/academies/%1/members").arg(academyId); }
    int loadsOf(qint64 academyId) { return requestsTo(QStringLiteral("GET"), membersPathOf(academyId)); }
    void load(qint64 academyId) { runVoid(members->fetchMembers(academyId)); }
    QList<qint64> userIds(qint64 academyId) const
    {
        QList<qint64> ids;
        for (const Member &m : members->getMembers(academyId))
            ids.append(m.userId);
        return ids;
    }

    std::unique_ptr<WebSocketService> socket;
    std::unique_ptr<PresenceProvider> presence;
    std::unique_ptr<MemberProvider> members;
    std::unique_ptr<QAbstractItemModelTester> testerA;
};

TEST_F(MemberProviderTest, CallersShareOneLoadThatIndexesTheListAndFeedsPresence)
{
    QSignalSpy changed(members.get(), &MemberProvider::changed);
    fault(QStringLiteral("hold"), membersPathOf(kAcademyA));
    const auto a = startTask(members->fetchMembers(kAcademyA));
    const auto b = startTask(members->fetchMembers(kAcademyA));
    const auto c = startTask(members->fetchMembers(kAcademyA));
    EXPECT_TRUE(members->isLoading(kAcademyA));
    EXPECT_EQ(changed.count(), 0); // the loading state is told after the caller's turn
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadsOf(kAcademyA) == 1 && changed.count() == 1; }, kWaitMs));
    releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *a && *b && *c; }, kWaitMs));
    EXPECT_EQ(loadsOf(kAcademyA), 1);
    EXPECT_FALSE(members->isLoading(kAcademyA));
    EXPECT_TRUE(members->hasLoaded(kAcademyA));
    EXPECT_EQ(members->model(kAcademyA)->rowCount(), 9);
    EXPECT_EQ(members->getMembers(kAcademyA).size(), 9);
    EXPECT_EQ(members->getMember(kAcademyA, kMemberThird)->user->username, QStringLiteral("timur"));
    EXPECT_FALSE(members->getMember(kAcademyA, kMemberNewcomer));
    EXPECT_EQ(members->getMemberMap(kAcademyA).size(), 9);
    EXPECT_EQ(members->currentAcademyId(), kAcademyA);
    // Statuses of the list reach presence; the signed-in user keeps the shown one.
    EXPECT_EQ(presence->getStatus(kMemberThird), QStringLiteral("idle"));
    EXPECT_EQ(presence->getStatus(1200000000000000005), QStringLiteral("dnd"));

    // A loaded academy loads again on request, quietly: the old list stays until the answer.
    fault(QStringLiteral("hold"), membersPathOf(kAcademyA));
    const auto again = startTask(members->fetchMembers(kAcademyA));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadsOf(kAcademyA) == 2; }, kWaitMs));
    EXPECT_FALSE(members->isLoading(kAcademyA));
    EXPECT_EQ(members->getMembers(kAcademyA).size(), 9);
    releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *again; }, kWaitMs));
}

TEST_F(MemberProviderTest, RefusedLoadsSettleAndAnswersAfterClearChangeNothing)
{
    fault(QStringLiteral("status"), membersPathOf(kAcademyA), 403);
    load(kAcademyA);
    EXPECT_TRUE(members->hasLoaded(kAcademyA));
    EXPECT_FALSE(members->isLoading(kAcademyA));
    EXPECT_TRUE(members->getMembers(kAcademyA).isEmpty());

    load(kAcademyA);
    fault(QStringLiteral("status"), membersPathOf(kAcademyA), 404);
    load(kAcademyA);
    EXPECT_EQ(members->getMembers(kAcademyA).size(), 9); // a failed reload keeps the list

    fault(QStringLiteral("hold"), membersPathOf(kAcademyB));
    const auto late = startTask(members->fetchMembers(kAcademyB));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadsOf(kAcademyB) == 1; }, kWaitMs));
    members->clear();
    EXPECT_EQ(members->model(kAcademyA)->rowCount(), 0);
    EXPECT_FALSE(members->hasLoaded(kAcademyA));
    releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *late; }, kWaitMs));
    EXPECT_FALSE(members->hasLoaded(kAcademyB));
    EXPECT_TRUE(members->getMembers(kAcademyB).isEmpty());
}

TEST_F(MemberProviderTest, BanAndKickRemoveTheMemberOnlyWhenTheServerAgrees)
{
    load(kAcademyA);
    EXPECT_TRUE(run(members->banMember(kAcademyA, kMemberSecond)));
    EXPECT_TRUE(run(members->kickMember(kAcademyA, kMemberThird)));
    EXPECT_FALSE(userIds(kAcademyA).contains(kMemberSecond));
    EXPECT_FALSE(members->getMember(kAcademyA, kMemberThird));
    EXPECT_EQ(members->getMember(kAcademyA, kMemberInBoth)->userId, kMemberInBoth); // the index follows the rows
    EXPECT_EQ(members->model(kAcademyA)->rowCount(), 7);

    // Refused: the owner themself, someone already gone, and a user without the right in B.
    EXPECT_FALSE(run(members->kickMember(kAcademyA, kMemberOwner)));
    EXPECT_FALSE(run(members->banMember(kAcademyA, kMemberSecond)));
    load(kAcademyB);
    EXPECT_FALSE(run(members->kickMember(kAcademyB, 1200000000000000007)));
    EXPECT_EQ(members->getMembers(kAcademyA).size(), 7);
    EXPECT_EQ(members->getMembers(kAcademyB).size(), 4);
    // The server's copy agrees.
    EXPECT_EQ(QJsonDocument::fromJson(http(membersPathOf(kAcademyA), "GET")).array().size(), 7);
}

TEST_F(MemberProviderTest, MemberUpdatesMergeByTheirRules)
{
    load(kAcademyA);
    const Member before = *members->getMember(kAcademyA, kMemberThird);
    ASSERT_FALSE(before.roleIds.isEmpty());
    const QString third = QString::number(kMemberThird);
    const QString base = QStringLiteral(R"("academy_id":1100000000000000001,"user_id":%1,"id":%2)")
                             .arg(third, QString::number(before.id));
    struct Case {
        QString data;
        std::function<void(const Member &)> check;
    } cases[] = {
        {QStringLiteral(R"({%1,"nickname":"Mali"})").arg(base),
         [&](const Member &m) {
             EXPECT_EQ(m.nickname, QStringLiteral("Mali"));
             EXPECT_EQ(m.roleIds, before.roleIds);
             EXPECT_EQ(m.roles.size(), before.roles.size());
             EXPECT_EQ(m.user->username, QStringLiteral("timur"));
             EXPECT_EQ(m.joinedAt, before.joinedAt);
             EXPECT_EQ(m.effectivePermissions, before.effectivePermissions);
         }},
        {QStringLiteral(R"({%1,"roles":[{"id":77,"name":"Guest"}]})").arg(base),
         [](const Member &m) {
             EXPECT_EQ(m.roleIds, QList<qint64>{77});
             EXPECT_EQ(m.nickname, QString()); // the event's fields, not the held ones
         }},
        {QStringLiteral(R"({%1,"roles":[{"id":77}],"role_ids":[5,6],"effective_permissions":16,
                           "joined_at":"2025-03-01T00:00:00Z"})").arg(base),
         [](const Member &m) {
             EXPECT_EQ(m.roleIds, (QList<qint64>{5, 6}));
             EXPECT_EQ(m.effectivePermissions, 16);
             EXPECT_EQ(m.joinedAt.toIsoString(), QStringLiteral("2025-03-01T00:00:00.000Z"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data.toStdString());
        members->onWsEvent(memberEvent(QStringLiteral("MEMBER_UPDATE"), memberJsonOf(c.data.toUtf8().constData())));
        c.check(*members->getMember(kAcademyA, kMemberThird));
    }

    QSignalSpy changed(members.get(), &MemberProvider::changed);
    // A banned member leaves the list; the same event again changes nothing but still tells.
    const QJsonObject banned = memberJsonOf(QStringLiteral(R"({%1,"is_banned":true})").arg(base).toUtf8().constData());
    members->onWsEvent(memberEvent(QStringLiteral("MEMBER_UPDATE"), banned));
    members->onWsEvent(memberEvent(QStringLiteral("MEMBER_UPDATE"), banned));
    EXPECT_FALSE(members->getMember(kAcademyA, kMemberThird));
    EXPECT_EQ(changed.count(), 2);
    // An unknown member is appended; a role action or an academy without a list loads nothing at once.
    members->onWsEvent(memberEvent(QStringLiteral("MEMBER_UPDATE"),
                                   {{QStringLiteral("id"), 55}, {QStringLiteral("academy_id"), kAcademyA},
                                    {QStringLiteral("user_id"), kMemberNewcomer}}));
    EXPECT_EQ(userIds(kAcademyA).last(), kMemberNewcomer);
    members->onWsEvent(memberEvent(QStringLiteral("MEMBER_UPDATE"),
                                   {{QStringLiteral("id"), 56}, {QStringLiteral("academy_id"), kAcademyB},
                                    {QStringLiteral("user_id"), kMemberNewcomer}}));
    members->onWsEvent(memberEvent(QStringLiteral("MEMBER_UPDATE"),
                                   {{QStringLiteral("action"), QStringLiteral("assign")}, {QStringLiteral("id"), 1},
                                    {QStringLiteral("academy_id"), kAcademyA}, {QStringLiteral("user_id"), kMemberSecond},
                                    {QStringLiteral("nickname"), QStringLiteral("x")}}));
    EXPECT_EQ(members->getMember(kAcademyA, kMemberSecond)->nickname, QString());
    EXPECT_EQ(loadsOf(kAcademyA), 1);
    timer.advance(MemberProvider::silentRefreshDelayMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadsOf(kAcademyA) == 2; }, kWaitMs));
    EXPECT_EQ(loadsOf(kAcademyB), 0);
}

TEST_F(MemberProviderTest, UserUpdatesReachEveryListAndEventsCoalesceReloadsPerAcademy)
{
    load(kAcademyB);
    load(kAcademyA); // A is the current academy
    QSignalSpy changed(members.get(), &MemberProvider::changed);
    members->onWsEvent(memberEvent(QStringLiteral("USER_UPDATE"),
                                   {{QStringLiteral("id"), kMemberInBoth}, {QStringLiteral("display_name"), QStringLiteral("Nodira B")},
                                    {QStringLiteral("username"), 5}}));
    EXPECT_EQ(changed.count(), 1);
    for (qint64 academy : {kAcademyA, kAcademyB}) {
        const Member m = *members->getMember(academy, kMemberInBoth);
        EXPECT_EQ(m.user->displayName, QStringLiteral("Nodira B"));
        EXPECT_FALSE(m.user->username.isEmpty()); // a wrong kind keeps the held name
    }

    // Leave removes at once; join and role changes reload 250 ms after the academy's last event.
    members->onWsEvent(memberEvent(QStringLiteral("MEMBER_LEAVE"), {{QStringLiteral("academy_id"), kAcademyB},
                                                                     {QStringLiteral("user_id"), kMemberInBoth}}));
    EXPECT_FALSE(members->getMember(kAcademyB, kMemberInBoth));
    members->onWsEvent(memberEvent(QStringLiteral("MEMBER_JOIN"), {{QStringLiteral("academy_id"), kAcademyA}}));
    timer.advance(200);
    members->onWsEvent(memberEvent(QStringLiteral("ROLE_UPDATE"), {{QStringLiteral("academy_id"), kAcademyA}}));
    members->onWsEvent(memberEvent(QStringLiteral("ROLE_DELETE"), {{QStringLiteral("academy_id"), kAcademyB}}));
    timer.advance(249);
    EXPECT_EQ(loadsOf(kAcademyA), 1);
    // Each reload must have settled before the next trigger, which would otherwise share it.
    QSignalSpy settled(members.get(), &MemberProvider::fetchSettled);
    timer.advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled.count() == 2; }, kWaitMs));
    EXPECT_EQ(loadsOf(kAcademyA), 2);
    EXPECT_EQ(loadsOf(kAcademyB), 2);

    // READY without a hand-off: the current academy reloads, the other is no longer counted as loaded
    // but keeps its list; the socket's resync does the same; a seamless READY does nothing.
    EXPECT_EQ(members->currentAcademyId(), kAcademyA); // quiet reloads leave the opened academy current
    members->onWsEvent(memberEvent(QStringLiteral("READY"), {{QStringLiteral("was_seamless_handoff"), true}}));
    EXPECT_EQ(timer.pendingCount(), 0);
    members->onWsEvent(WsEvent{QStringLiteral("READY"), std::nullopt, 0});
    EXPECT_FALSE(members->hasLoaded(kAcademyB));
    EXPECT_FALSE(members->getMembers(kAcademyB).isEmpty());
    timer.advance(MemberProvider::silentRefreshDelayMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled.count() == 3; }, kWaitMs));
    EXPECT_EQ(loadsOf(kAcademyA), 3);
    members->onResync(WsResync{WsResync::Reason::gap});
    timer.advance(MemberProvider::silentRefreshDelayMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled.count() == 4; }, kWaitMs));
    EXPECT_EQ(loadsOf(kAcademyA), 4);
    EXPECT_EQ(loadsOf(kAcademyB), 2);
}

TEST_F(MemberProviderTest, LiveEventsFromTheServerReachTheStores)
{
    WebSocketService::Dependencies deps;
    deps.credentials = std::make_shared<ApiRealtimeCredentials>(memberTestToken);
    deps.timer = &timer;
    deps.random = [](int) { return 0; };
    socket = std::make_unique<WebSocketService>(std::move(deps));
    QStringList seen;
    QObject::connect(socket.get(), &WebSocketService::events, [&seen](const WsEvent &e) { seen.append(e.t); });
    presence->init(socket.get());
    members->init(socket.get());
    load(kAcademyA);
    const auto connected = startTask(socket->connect());
    ASSERT_TRUE(QTest::qWaitFor([&] { return *connected && socket->lastReadyData().has_value(); }, kWaitMs));
    // READY's online list: listed users with their statuses, the rest offline.
    EXPECT_EQ(presence->getStatus(kMemberThird), QStringLiteral("idle"));
    EXPECT_EQ(presence->getStatus(1200000000000000006), QStringLiteral("offline"));

    QSignalSpy presenceChanged(presence.get(), &PresenceProvider::changed);
    http(QStringLiteral("/__test__/community/presence"), "POST", {{QStringLiteral("status"), QStringLiteral("dnd")}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return presence->getStatus(kMemberSecond) == QStringLiteral("dnd"); }, kWaitMs));
    const int before = int(presenceChanged.count());
    timer.advance(PresenceProvider::notifyCoalesceMs);
    EXPECT_EQ(presenceChanged.count(), before + 1);

    http(QStringLiteral("/__test__/community/member-update"), "POST",
         {{QStringLiteral("academy_id"), kAcademyA}, {QStringLiteral("nickname"), QStringLiteral("Teacher B")}});
    http(QStringLiteral("/__test__/community/user-update"), "POST", {{QStringLiteral("display_name"), QStringLiteral("Bek")}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return members->getMember(kAcademyA, kMemberSecond)->user->displayName == QStringLiteral("Bek"); },
                                kWaitMs));
    EXPECT_EQ(members->getMember(kAcademyA, kMemberSecond)->nickname, QStringLiteral("Teacher B"));

    http(QStringLiteral("/__test__/community/member-join"), "POST",
         {{QStringLiteral("academy_id"), kAcademyA}, {QStringLiteral("user_id"), kMemberNewcomer}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.contains(QStringLiteral("MEMBER_JOIN")); }, kWaitMs));
    timer.advance(MemberProvider::silentRefreshDelayMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return members->getMember(kAcademyA, kMemberNewcomer).has_value(); }, kWaitMs));

    EXPECT_TRUE(run(members->kickMember(kAcademyA, kMemberNewcomer)));
    EXPECT_FALSE(members->getMember(kAcademyA, kMemberNewcomer));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.contains(QStringLiteral("MEMBER_LEAVE")); }, kWaitMs));
    socket->disconnect();
}

} // namespace
