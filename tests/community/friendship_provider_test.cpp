#include "community_backend.h"
#include "models/ws_event.h"
#include "providers/friendship_provider.h"
#include "providers/presence_provider.h"

#include "services/api_realtime_credentials.h"
#include "services/websocket_service.h"
#include "services/ws_resync.h"

#include <QAbstractItemModelTester>
#include <QHttpServer>

namespace {

constexpr qint64 kFriendMe = 1200000000000000001;
constexpr qint64 kFriendDilnoza = 1200000000000000002;
constexpr qint64 kFriendTimur = 1200000000000000003;
constexpr qint64 kFriendMalika = 1200000000000000004;
constexpr qint64 kFriendJasur = 1200000000000000005;
constexpr qint64 kFriendNodira = 1200000000000000006;  // asked the user, pending
constexpr qint64 kFriendBekzod = 1200000000000000007;  // asked by the user, pending
constexpr qint64 kFriendWithDilnoza = 2000000000000000001;
constexpr qint64 kFriendFromNodira = 2000000000000000006;

QCoro::Task<std::optional<QString>> friendSocketToken()
{
    std::optional<QString> token = co_await StorageService::getAccessToken();
    co_return token;
}

WsEvent friendEvent(const QString &type, const QJsonObject &data)
{
    WsEvent e;
    e.t = type;
    e.d = data;
    return e;
}

class FriendshipProviderTest : public CommunityBackend {
protected:
    void SetUp() override
    {
        CommunityBackend::SetUp();
        presence = std::make_unique<PresenceProvider>();
        FriendshipProvider::Dependencies deps;
        deps.currentUserId = [] { return kFriendMe; };
        deps.isBlocked = [this](qint64 id) { return blocked.contains(id); };
        provider = std::make_unique<FriendshipProvider>(std::move(deps));
        for (FriendshipListModel *m : {provider->friendsModel(), provider->incomingModel(), provider->outgoingModel()})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(m, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
    void TearDown() override
    {
        testers.clear();
        provider.reset();
        presence.reset();
        CommunityBackend::TearDown();
    }

    // The other person of each row of a model, in order.
    static QList<qint64> people(FriendshipListModel *model)
    {
        QList<qint64> ids;
        for (int row = 0; row < model->rowCount(); ++row)
            ids.append(model->index(row).data(FriendshipListModel::UserIdRole).toString().toLongLong());
        return ids;
    }
    static QList<qint64> idsOf(const QList<Friendship> &list)
    {
        QList<qint64> ids;
        for (const Friendship &f : list)
            ids.append(f.id);
        return ids;
    }
    void event(const QString &type, const QJsonObject &data) { provider->onWsEvent(friendEvent(type, data)); }
    int listRequests() { return requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/friends")); }
    // Another user's request as the server makes it, delivered as its socket event.
    QJsonObject requestFrom(qint64 userId)
    {
        const QJsonObject f = QJsonDocument::fromJson(http(QStringLiteral("/__test__/community/friend-request"), "POST",
                                                           QJsonObject{{QStringLiteral("user_id"), userId}}))
                                  .object();
        event(QStringLiteral("FRIEND_REQUEST"), f);
        return f;
    }

    QSet<qint64> blocked;
    std::unique_ptr<PresenceProvider> presence;
    std::unique_ptr<FriendshipProvider> provider;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

TEST_F(FriendshipProviderTest, ListLoadsIntoOneRowPerPairHandsStatusesToPresenceAndHidesBlockedPeople)
{
    blocked.insert(kFriendMalika);
    QList<bool> loadingSeen;
    QObject::connect(provider.get(), &FriendshipProvider::changed, [&] { loadingSeen.append(provider->isLoading()); });
    runVoid(provider->fetchFriendships());
    EXPECT_EQ(loadingSeen, (QList<bool>{true, false}));
    EXPECT_TRUE(provider->hasLoaded());
    EXPECT_EQ(provider->friendships().size(), 8);
    EXPECT_EQ(provider->friends().size(), 5);
    EXPECT_EQ(idsOf(provider->pendingRequests()), (QList<qint64>{kFriendFromNodira, 2000000000000000007}));
    EXPECT_EQ(people(provider->friendsModel()), (QList<qint64>{kFriendDilnoza, kFriendTimur, kFriendJasur, 1200000000000000008}));
    EXPECT_EQ(people(provider->incomingModel()), (QList<qint64>{kFriendNodira}));
    EXPECT_EQ(people(provider->outgoingModel()), (QList<qint64>{kFriendBekzod}));
    EXPECT_EQ(provider->getAcceptedFriendUsers(kFriendMe, {}).size(), 5);
    // The statuses the list carries are authoritative for presence, and the rows show them.
    EXPECT_EQ(presence->getStatus(kFriendJasur), QStringLiteral("dnd"));
    EXPECT_EQ(presence->getStatus(kFriendTimur), QStringLiteral("idle"));
    EXPECT_EQ(provider->friendsModel()->index(2).data(FriendshipListModel::PresenceRole).toString(), QStringLiteral("dnd"));

    // A silent reload with friends shown raises no loading state.
    loadingSeen.clear();
    runVoid(provider->fetchFriendships(true));
    EXPECT_EQ(loadingSeen, (QList<bool>{false}));

    // A list answer after clear changes nothing.
    fault(QStringLiteral("hold"), QStringLiteral("/api/v1/friends"));
    const auto late = startTask(provider->fetchFriendships());
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests() == 3; }, kWaitMs));
    provider->clear();
    releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *late; }, kWaitMs));
    EXPECT_TRUE(provider->friendships().isEmpty());
    EXPECT_FALSE(provider->hasLoaded());
    EXPECT_FALSE(provider->isLoading());
    EXPECT_EQ(provider->friendsModel()->rowCount(), 0);
}

TEST_F(FriendshipProviderTest, RequestsAreSentAcceptedRejectedAndFriendsRemovedOnTheServer)
{
    runVoid(provider->fetchFriendships());
    runVoid(provider->removeFriend(kFriendWithDilnoza));
    EXPECT_FALSE(people(provider->friendsModel()).contains(kFriendDilnoza));
    EXPECT_TRUE(run(provider->sendFriendRequest(QStringLiteral("Dilnoza"))));
    EXPECT_FALSE(run(provider->sendFriendRequest(QStringLiteral("dilnoza")))); // already sent
    EXPECT_FALSE(run(provider->sendFriendRequest(QStringLiteral("nobody-here"))));
    // Sending changes nothing locally: the request arrives as an event.
    EXPECT_EQ(people(provider->outgoingModel()), (QList<qint64>{kFriendBekzod}));

    runVoid(provider->rejectFriendRequest(kFriendFromNodira));
    EXPECT_TRUE(people(provider->incomingModel()).isEmpty());

    // Timur, a friend, asks again: the old friendship ends and a request arrives.
    const QJsonObject request = requestFrom(kFriendTimur);
    event(QStringLiteral("FRIEND_REMOVE"), {{QStringLiteral("id"), qint64(2000000000000000002)}});
    EXPECT_EQ(people(provider->incomingModel()), (QList<qint64>{kFriendTimur}));
    const qint64 requestId = request.value(QStringLiteral("id")).toInteger();
    provider->accept(QString::number(requestId));
    ASSERT_TRUE(QTest::qWaitFor([&] { return people(provider->friendsModel()).contains(kFriendTimur); }, kWaitMs));
    EXPECT_TRUE(people(provider->incomingModel()).isEmpty());

    // The server agrees with every local change.
    runVoid(provider->fetchFriendships());
    EXPECT_EQ(people(provider->friendsModel()), (QList<qint64>{kFriendMalika, kFriendJasur, 1200000000000000008, kFriendTimur}));
    EXPECT_EQ(people(provider->outgoingModel()), (QList<qint64>{kFriendBekzod, kFriendDilnoza}));
    EXPECT_TRUE(people(provider->incomingModel()).isEmpty());

    // A refused answer changes nothing.
    runVoid(provider->acceptFriendRequest(kFriendFromNodira));
    runVoid(provider->removeFriend(123));
    EXPECT_EQ(provider->friendships().size(), 7);
}

TEST_F(FriendshipProviderTest, AnAcceptAnsweredAfterANewerListRequestLeavesTheListToIt)
{
    runVoid(provider->fetchFriendships());
    const QString acceptPath = QStringLiteral("/api/v1/friends/accept/%1").arg(kFriendFromNodira);
    fault(QStringLiteral("hold"), acceptPath);
    const auto accepted = startTask(provider->acceptFriendRequest(kFriendFromNodira));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("POST"), acceptPath) == 1; }, kWaitMs));
    // A list request starts after it and fails: the list stays as it was, request still pending.
    fault(QStringLiteral("status"), QStringLiteral("/api/v1/friends"), 500);
    runVoid(provider->fetchFriendships());
    releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *accepted; }, kWaitMs));
    EXPECT_EQ(people(provider->incomingModel()), (QList<qint64>{kFriendNodira}));
    EXPECT_FALSE(people(provider->friendsModel()).contains(kFriendNodira));
}

TEST_F(FriendshipProviderTest, SocketEventsReplaceAppendRemoveAndMergeUsers)
{
    runVoid(provider->fetchFriendships());
    const int loads = listRequests();
    QJsonObject again = provider->friendships().first().toJson().toJsonObject();
    again.insert(QStringLiteral("status"), QStringLiteral("pending"));
    // A request for a listed id replaces it and moves it to the end.
    event(QStringLiteral("FRIEND_REQUEST"), again);
    EXPECT_EQ(provider->friendships().last().id, kFriendWithDilnoza);
    EXPECT_EQ(provider->friendships().size(), 8);
    EXPECT_EQ(provider->friends().size(), 4);
    // An acceptance replaces in place, or appends an unknown one.
    again.insert(QStringLiteral("status"), QStringLiteral("accepted"));
    event(QStringLiteral("FRIEND_ACCEPT"), again);
    EXPECT_EQ(provider->friendships().last().status, QStringLiteral("accepted"));
    QJsonObject unknown = again;
    unknown.insert(QStringLiteral("id"), qint64(2000000000000000099));
    event(QStringLiteral("FRIEND_ACCEPT"), unknown);
    EXPECT_EQ(provider->friendships().size(), 9);
    EXPECT_EQ(provider->friends().size(), 5); // the same pair: still one friend
    event(QStringLiteral("FRIEND_REMOVE"), {{QStringLiteral("id"), qint64(2000000000000000099)}});
    EXPECT_EQ(provider->friendships().size(), 8);

    // A user's update merges into that side of every friendship; the row keeps its place.
    const int row = int(people(provider->friendsModel()).indexOf(kFriendJasur));
    event(QStringLiteral("USER_UPDATE"), {{QStringLiteral("user_id"), kFriendJasur}, {QStringLiteral("display_name"), QStringLiteral("J. R.")}});
    EXPECT_EQ(provider->friendsModel()->index(row).data(FriendshipListModel::NameRole).toString(), QStringLiteral("J. R."));
    EXPECT_EQ(provider->friendsModel()->index(row).data(FriendshipListModel::UsernameRole).toString(), QStringLiteral("jasur"));
    // Events without data are ignored; a seamless READY with friends shown loads nothing.
    WsEvent bare;
    bare.t = QStringLiteral("FRIEND_REMOVE");
    provider->onWsEvent(bare);
    event(QStringLiteral("READY"), {{QStringLiteral("was_seamless_handoff"), true}});
    EXPECT_EQ(listRequests(), loads);
    EXPECT_EQ(provider->friendships().size(), 8);
    event(QStringLiteral("READY"), {});
    provider->onResync(WsResync{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests() == loads + 2; }, kWaitMs));
}

TEST_F(FriendshipProviderTest, ListElementsThatAreNotObjectsAreSkippedAndLoadingSettles)
{
    QHttpServer scripted;
    scripted.route(QStringLiteral("/api/v1/friends"), [] {
        return QHttpServerResponse(QByteArrayLiteral("application/json"),
                                   QByteArrayLiteral(R"([7, {"id": 5, "user_id": 1200000000000000001, "friend_id": 1200000000000000002,)"
                                                     R"( "status": "accepted"}, "x", null])"));
    });
    const quint16 port = scripted.listen(QHostAddress::LocalHost);
    ASSERT_NE(port, 0);
    AppSettings::setBackendUrl(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
    runVoid(provider->fetchFriendships());
    EXPECT_EQ(idsOf(provider->friendships()), (QList<qint64>{5}));
    EXPECT_EQ(people(provider->friendsModel()), (QList<qint64>{kFriendDilnoza}));
    EXPECT_FALSE(provider->isLoading());
    EXPECT_TRUE(provider->hasLoaded());
}

TEST_F(FriendshipProviderTest, AListAnswerMadeBeforeALiveChangeDoesNotUndoIt)
{
    runVoid(provider->fetchFriendships());
    fault(QStringLiteral("hold"), QStringLiteral("/api/v1/friends"));
    const auto reload = startTask(provider->fetchFriendships(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests() == 2; }, kWaitMs));
    requestFrom(kFriendTimur); // Timur was a friend when the held answer was made
    EXPECT_TRUE(people(provider->incomingModel()).contains(kFriendTimur));
    releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *reload; }, kWaitMs));
    EXPECT_TRUE(people(provider->incomingModel()).contains(kFriendTimur));
    // The list is asked for again, and that answer knows of the request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests() == 3 && InFlightRequests::count() == 0; }, kWaitMs));
    EXPECT_TRUE(people(provider->incomingModel()).contains(kFriendTimur));
    EXPECT_FALSE(people(provider->friendsModel()).contains(kFriendTimur));
}

TEST_F(FriendshipProviderTest, RegistrationAndDisposal)
{
    EXPECT_EQ(FriendshipProvider::current(), provider.get());
    provider->dispose();
    EXPECT_EQ(FriendshipProvider::current(), nullptr);
    runVoid(provider->fetchFriendships());
    runVoid(provider->acceptFriendRequest(kFriendFromNodira));
    EXPECT_EQ(listRequests(), 0);
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/friends/accept/%1").arg(kFriendFromNodira)), 0);
}

TEST_F(FriendshipProviderTest, AFriendRequestArrivesLiveOverTheSocketAndIsAccepted)
{
    WebSocketService::Dependencies deps;
    deps.credentials = std::make_shared<ApiRealtimeCredentials>(friendSocketToken);
    deps.timer = &timer;
    deps.random = [](int) { return 0; };
    WebSocketService socket(std::move(deps));
    provider->init(&socket); // the first load
    socket.connect();
    // READY: the server knows whose connection this is, so events for the user reach it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.isConnected() && socket.lastReadyData().has_value() && provider->hasLoaded(); },
                                kWaitMs));

    // Timur, a friend, asks again: the old friendship ends and the request shows, both live.
    http(QStringLiteral("/__test__/community/friend-request"), "POST", QJsonObject{{QStringLiteral("user_id"), kFriendTimur}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return people(provider->incomingModel()).contains(kFriendTimur); }, kWaitMs));
    EXPECT_FALSE(people(provider->friendsModel()).contains(kFriendTimur));
    const int row = int(people(provider->incomingModel()).indexOf(kFriendTimur));
    provider->accept(provider->incomingModel()->index(row).data(FriendshipListModel::FriendshipIdRole).toString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return people(provider->friendsModel()).contains(kFriendTimur); }, kWaitMs));
    EXPECT_FALSE(people(provider->incomingModel()).contains(kFriendTimur));
    socket.disconnect();
}

} // namespace
