#include "devserver_fixture.h"

#include <QTest>

namespace {
class SocketServerTest : public DevServerFixture {
protected:
    QUrl ticketUrl(const QString &token)
    {
        const Reply ticket = rest("POST", QStringLiteral("/api/v1/ws-ticket"), {}, token);
        EXPECT_EQ(ticket.status, 200);
        QUrl url = server.socketUrl();
        url.setQuery(QStringLiteral("ticket=") + ticket.text("ticket"));
        return url;
    }

    std::unique_ptr<SocketClient> connectClient(const QString &token)
    {
        auto client = std::make_unique<SocketClient>(ticketUrl(token));
        EXPECT_TRUE(client->waitConnected());
        EXPECT_FALSE(client->waitFor(QStringLiteral("READY")).isEmpty());
        return client;
    }

    QJsonObject event(const QString &type, qint64 channelId = 0, qint64 academyId = 0)
    {
        QJsonObject body{{QStringLiteral("t"), type}, {QStringLiteral("d"), QJsonObject{{QStringLiteral("n"), 1}}}};
        if (channelId)
            body.insert(QStringLiteral("channel_id"), channelId);
        if (academyId)
            body.insert(QStringLiteral("academy_id"), academyId);
        return control(QStringLiteral("socket/event"), body).json();
    }
};

TEST_F(SocketServerTest, TicketOpensTheSocketWithHelloThenReady)
{
    const QString token = signIn();
    const QUrl url = ticketUrl(token);
    SocketClient client(url);
    ASSERT_TRUE(client.waitConnected());
    const QJsonObject ready = client.waitFor(QStringLiteral("READY"));
    ASSERT_FALSE(ready.isEmpty());
    ASSERT_GE(client.frames.size(), 2);
    EXPECT_EQ(client.frames[0].value(QStringLiteral("t")).toString(), QStringLiteral("HELLO"));
    EXPECT_EQ(client.frames[0].value(QStringLiteral("d")).toObject().value(QStringLiteral("heartbeat_interval")).toInt(), 30000);
    const QJsonObject data = ready.value(QStringLiteral("d")).toObject();
    EXPECT_EQ(data.value(QStringLiteral("user")).toObject().value(QStringLiteral("id")).toInteger(), 1200000000000000001);
    EXPECT_FALSE(data.value(QStringLiteral("academies")).toArray().isEmpty());
    EXPECT_TRUE(data.value(QStringLiteral("voice_states")).isArray());
    EXPECT_GT(ready.value(QStringLiteral("s")).toInteger(), client.frames[0].value(QStringLiteral("s")).toInteger());

    // The same ticket does not open a second socket.
    SocketClient again(url);
    EXPECT_FALSE(again.waitConnected());
}

TEST_F(SocketServerTest, HandshakesWithoutAValidTicketAreRefused)
{
    const QString token = signIn();
    QUrl expired = ticketUrl(token);
    now = now.addSecs(31);
    QUrl withToken = server.socketUrl();
    withToken.setQuery(QStringLiteral("token=") + token);
    QUrl wrongPath = ticketUrl(token);
    wrongPath.setPath(QStringLiteral("/api/v1/other"));
    QUrl none = server.socketUrl();
    for (const QUrl &url : {expired, withToken, wrongPath, none}) {
        SocketClient client(url);
        EXPECT_FALSE(client.waitConnected()) << url.path().toStdString();
    }
    EXPECT_EQ(rest("POST", QStringLiteral("/api/v1/ws-ticket")).status, 401);
}

TEST_F(SocketServerTest, HeartbeatSubscriptionsAndEventDelivery)
{
    const QString token = signIn();
    auto a = connectClient(token);
    auto b = connectClient(token);

    a->sendFrame({{QStringLiteral("t"), QStringLiteral("HEARTBEAT")}});
    const QJsonObject ack = a->waitFor(QStringLiteral("HEARTBEAT_ACK"));
    ASSERT_FALSE(ack.isEmpty());
    EXPECT_FALSE(ack.contains(QStringLiteral("d")));

    a->sendFrame({{QStringLiteral("t"), QStringLiteral("SUBSCRIBE")},
                  {QStringLiteral("d"), QJsonObject{{QStringLiteral("academy_ids"), QJsonArray{5, 7}},
                                                    {QStringLiteral("channel_ids"), QJsonArray{11, 12}}}}});
    a->sendFrame({{QStringLiteral("t"), QStringLiteral("UNSUBSCRIBE")},
                  {QStringLiteral("d"), QJsonObject{{QStringLiteral("channel_ids"), QJsonArray{12}}}}});
    QJsonArray tooMany;
    for (int i = 1; i <= 129; ++i)
        tooMany.append(1000 + i);
    a->sendFrame({{QStringLiteral("t"), QStringLiteral("SUBSCRIBE")}, {QStringLiteral("d"), QJsonObject{{QStringLiteral("channel_ids"), tooMany}}}});
    a->sendFrame({{QStringLiteral("t"), QStringLiteral("CLIENT_STATE")},
                  {QStringLiteral("d"), QJsonObject{{QStringLiteral("mode"), QStringLiteral("alerts_only")}}}});
    a->sendFrame({{QStringLiteral("t"), QStringLiteral("HEARTBEAT")}});
    qsizetype from = a->frames.size();
    ASSERT_FALSE(a->waitFor(QStringLiteral("HEARTBEAT_ACK"), &from).isEmpty()); // frames before it are handled

    const QJsonArray sessions = QJsonDocument::fromJson(rest("GET", QStringLiteral("/__test__/socket/sessions")).body).array();
    ASSERT_EQ(sessions.size(), 2);
    QJsonObject described;
    for (const QJsonValue &s : sessions) {
        if (!s.toObject().value(QStringLiteral("academy_ids")).toArray().isEmpty())
            described = s.toObject();
    }
    EXPECT_EQ(described.value(QStringLiteral("academy_ids")).toArray(), (QJsonArray{5, 7}));
    EXPECT_EQ(described.value(QStringLiteral("channel_ids")).toArray(), (QJsonArray{11}));
    EXPECT_EQ(described.value(QStringLiteral("rejected_frames")).toInt(), 1);
    EXPECT_EQ(described.value(QStringLiteral("client_state")).toObject().value(QStringLiteral("mode")).toString(), QStringLiteral("alerts_only"));

    struct Case {
        const char *name;
        qint64 channel;
        qint64 academy;
        int reached;
    } cases[] = {{"subscribed channel", 11, 0, 1}, {"unsubscribed channel", 12, 0, 0}, {"academy", 0, 7, 1}, {"user-wide", 0, 0, 2}};
    for (const Case &c : cases) {
        qsizetype mark = a->frames.size();
        EXPECT_EQ(event(QStringLiteral("MESSAGE_CREATE"), c.channel, c.academy).value(QStringLiteral("delivered")).toInt(), c.reached) << c.name;
        if (c.reached > 0) {
            const QJsonObject got = a->waitFor(QStringLiteral("MESSAGE_CREATE"), &mark);
            EXPECT_EQ(got.value(QStringLiteral("d")).toObject().value(QStringLiteral("n")).toInt(), 1) << c.name;
        }
    }

    // Typing in a channel reaches the other connections that hear it.
    b->sendFrame({{QStringLiteral("t"), QStringLiteral("TYPING")}, {QStringLiteral("d"), QJsonObject{{QStringLiteral("channel_id"), 11}}}});
    EXPECT_EQ(a->waitFor(QStringLiteral("TYPING_START")).value(QStringLiteral("d")).toObject().value(QStringLiteral("channel_id")).toInteger(), 11);
}

TEST_F(SocketServerTest, ProfileChangesAndInjectedSystemEventsReachTheSocket)
{
    const QString token = signIn();
    auto client = connectClient(token);
    ASSERT_EQ(rest("PATCH", QStringLiteral("/api/v1/users/@me"), {{QStringLiteral("status"), QStringLiteral("dnd")}}, token).status, 200);
    const QJsonObject update = client->waitFor(QStringLiteral("USER_UPDATE")).value(QStringLiteral("d")).toObject();
    EXPECT_EQ(update.value(QStringLiteral("status")).toString(), QStringLiteral("dnd"));
    EXPECT_EQ(update.value(QStringLiteral("id")).toInteger(), 1200000000000000001);

    control(QStringLiteral("socket/event"), {{QStringLiteral("t"), QStringLiteral("SERVER_HANDOFF")},
                                             {QStringLiteral("d"), QJsonObject{{QStringLiteral("jitter_ms"), 250}}}});
    EXPECT_EQ(client->waitFor(QStringLiteral("SERVER_HANDOFF")).value(QStringLiteral("d")).toObject().value(QStringLiteral("jitter_ms")).toInt(), 250);
    control(QStringLiteral("socket/event"), {{QStringLiteral("t"), QStringLiteral("INVALID_SESSION")}});
    EXPECT_FALSE(client->waitFor(QStringLiteral("INVALID_SESSION")).isEmpty());

    QSignalSpy received(&client->socket, &QWebSocket::textMessageReceived);
    const QString raw = QStringLiteral("{\"t\":\"A\"}\n\n{\"t\":\"B\"}");
    EXPECT_EQ(control(QStringLiteral("socket/raw"), {{QStringLiteral("text"), raw}}).json().value(QStringLiteral("sent")).toInt(), 1);
    ASSERT_TRUE(received.count() > 0 || received.wait(5000));
    EXPECT_EQ(received.first().first().toString(), raw);
}

TEST_F(SocketServerTest, DroppedAndRefusedSockets)
{
    const QString token = signIn();
    auto client = connectClient(token);
    EXPECT_EQ(control(QStringLiteral("socket/drop")).json().value(QStringLiteral("dropped")).toInt(), 1);
    EXPECT_TRUE(client->waitDisconnected());

    ASSERT_EQ(control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("refuse_socket")}, {QStringLiteral("status"), 503}}).status, 200);
    SocketClient refused(ticketUrl(token));
    EXPECT_FALSE(refused.waitConnected());
    auto back = connectClient(token); // the fault was used up
    EXPECT_EQ(back->socket.state(), QAbstractSocket::ConnectedState);
}

// Test faults lose events the way a real server does: a skipping connection loses its next
// events but numbers them, a stalled one stays open and writes nothing more, not even
// heartbeat acknowledgements, until it is dropped.
TEST_F(SocketServerTest, SkippingAndStalledConnectionsLoseEvents)
{
    const QString token = signIn();
    auto client = connectClient(token); // HELLO 1, READY 2
    EXPECT_EQ(control(QStringLiteral("socket/skip"), {{QStringLiteral("count"), 0}}).status, 400);
    EXPECT_EQ(control(QStringLiteral("socket/skip"), {{QStringLiteral("count"), 2}}).json().value(QStringLiteral("skipping")).toInt(), 1);
    qsizetype from = client->frames.size();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(event(QStringLiteral("MESSAGE_CREATE")).value(QStringLiteral("delivered")).toInt(), 1);
    // Frames keep their order: the first one to arrive is the third sent.
    EXPECT_EQ(client->waitFor(QStringLiteral("MESSAGE_CREATE"), &from).value(QStringLiteral("s")).toInteger(), 5);

    EXPECT_EQ(control(QStringLiteral("socket/stall")).json().value(QStringLiteral("stalled")).toInt(), 1);
    client->sendFrame({{QStringLiteral("t"), QStringLiteral("HEARTBEAT")}});
    const auto described = [&] {
        return QJsonDocument::fromJson(rest("GET", QStringLiteral("/__test__/socket/sessions")).body).array().first().toObject();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return described().value(QStringLiteral("received")).toArray().size() == 1; }, 5000));
    EXPECT_EQ(event(QStringLiteral("MESSAGE_CREATE")).value(QStringLiteral("delivered")).toInt(), 1);
    control(QStringLiteral("socket/raw"), {{QStringLiteral("text"), QStringLiteral("{\"t\":\"RAW\"}")}});
    const QJsonObject session = described();
    EXPECT_TRUE(session.value(QStringLiteral("stalled")).toBool());
    EXPECT_EQ(session.value(QStringLiteral("last_sequence")).toInteger(), 7); // the acknowledgement and the event
    EXPECT_EQ(client->socket.state(), QAbstractSocket::ConnectedState);

    // A closing handshake comes after anything written before it: nothing was.
    const qsizetype mark = client->frames.size();
    EXPECT_EQ(control(QStringLiteral("socket/drop"), {{QStringLiteral("close_code"), 1000}}).json().value(QStringLiteral("dropped")).toInt(), 1);
    EXPECT_TRUE(client->waitDisconnected());
    EXPECT_EQ(client->frames.size(), mark);
}
} // namespace
