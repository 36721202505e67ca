#include "devserver_fixture.h"

namespace {
constexpr qint64 kSidebarAcademyA = 1100000000000000001;
constexpr qint64 kSidebarAcademyB = 1100000000000000002;
constexpr qint64 kNodira = 1200000000000000006; // a plain member of academy A
constexpr qint64 kBekzod = 1200000000000000007; // a plain member of academy B
constexpr qint64 kModChat = 1300000000000000008;
constexpr qint64 kStaff = 1310000000000000003;
constexpr qint64 kAlgebraRoom = 1300000000000000023;
constexpr qint64 kAlgebraAssignments = 1300000000000000022;
constexpr qint64 kAlgebraCategory = 1310000000000000011;
constexpr qint64 kAlgebraGroup = 1700000000000000001;

class SidebarRoutesTest : public DevServerFixture {
protected:
    QString tokenFor(qint64 userId)
    {
        return control(QStringLiteral("community/token"), {{QStringLiteral("user_id"), userId}}).text("access_token");
    }
    std::unique_ptr<SocketClient> socketFor(const QString &token)
    {
        const Reply ticket = rest("POST", QStringLiteral("/api/v1/ws-ticket"), {}, token);
        QUrl url = server.socketUrl();
        url.setQuery(QStringLiteral("ticket=") + ticket.text("ticket"));
        auto client = std::make_unique<SocketClient>(url);
        EXPECT_TRUE(client->waitConnected());
        EXPECT_FALSE(client->waitFor(QStringLiteral("READY")).isEmpty());
        client->sendFrame({{QStringLiteral("t"), QStringLiteral("SUBSCRIBE")},
                           {QStringLiteral("d"), QJsonObject{{QStringLiteral("academy_ids"), QJsonArray{kSidebarAcademyA, kSidebarAcademyB}}}}});
        client->sendFrame({{QStringLiteral("t"), QStringLiteral("HEARTBEAT")}});
        EXPECT_FALSE(client->waitFor(QStringLiteral("HEARTBEAT_ACK")).isEmpty());
        return client;
    }
};
} // namespace

TEST_F(SidebarRoutesTest, OrganisingNeedsTheRightAndARefusalSaysWhy)
{
    const QString member = tokenFor(kNodira);
    struct RefusalCase {
        QByteArray method;
        QString path;
        QJsonObject body;
    };
    const RefusalCase cases[] = {
        {"DELETE", QStringLiteral("/api/v1/channels/%1").arg(kModChat), {}},
        {"DELETE", QStringLiteral("/api/v1/categories/%1").arg(kStaff), {}},
        {"PATCH", QStringLiteral("/api/v1/channels/%1").arg(kModChat), {{QStringLiteral("name"), QStringLiteral("mine")}}},
        {"PATCH", QStringLiteral("/api/v1/categories/%1").arg(kStaff), {{QStringLiteral("name"), QStringLiteral("mine")}}},
        {"POST", QStringLiteral("/api/v1/academies/%1/categories").arg(kSidebarAcademyA), {{QStringLiteral("name"), QStringLiteral("x")}}},
        {"POST", QStringLiteral("/api/v1/academies/%1/categories/reorder").arg(kSidebarAcademyA), {{QStringLiteral("category_ids"), QJsonArray{}}}},
        {"POST", QStringLiteral("/api/v1/academies/%1/channels/reorder").arg(kSidebarAcademyA), {{QStringLiteral("channel_ids"), QJsonArray{}}}},
    };
    for (const RefusalCase &c : cases) {
        const Reply r = rest(c.method, c.path, c.body, member);
        EXPECT_EQ(r.status, 403) << c.method.constData() << " " << c.path.toStdString();
        EXPECT_TRUE(r.text("error").startsWith(QStringLiteral("You need the Manage Channels permission"))) << r.body.toStdString();
    }
    // Nothing changed: the channel is still listed under its category.
    const QJsonArray groups = QJsonDocument::fromJson(rest("GET", QStringLiteral("/api/v1/academies/%1/channels").arg(kSidebarAcademyA), {}, member).body).array();
    EXPECT_TRUE(QJsonDocument(groups).toJson().contains("\"mod-chat\""));

    const QString owner = signIn();
    EXPECT_EQ(rest("DELETE", QStringLiteral("/api/v1/channels/%1").arg(kModChat), {}, owner).status, 204);
}

TEST_F(SidebarRoutesTest, AGroupManagerEditsTheGroupsChannelsButNotItsProtectedOnes)
{
    const QString manager = signIn(); // manages the algebra group of academy B without channel rights there
    EXPECT_EQ(rest("PATCH", QStringLiteral("/api/v1/channels/%1").arg(kAlgebraRoom), {{QStringLiteral("topic"), QStringLiteral("quiet")}}, manager).status, 200);
    const Reply guarded = rest("DELETE", QStringLiteral("/api/v1/channels/%1").arg(kAlgebraAssignments), {}, manager);
    EXPECT_EQ(guarded.status, 403);
    EXPECT_FALSE(guarded.text("error").isEmpty());
    EXPECT_EQ(rest("DELETE", QStringLiteral("/api/v1/categories/%1").arg(kAlgebraCategory), {}, manager).status, 403);
    EXPECT_EQ(rest("PATCH", QStringLiteral("/api/v1/channels/%1").arg(kAlgebraRoom), {{QStringLiteral("topic"), QStringLiteral("x")}}, tokenFor(kBekzod)).status, 403);
}

TEST_F(SidebarRoutesTest, ChannelChangesArePushed)
{
    const QString owner = signIn();
    auto socket = socketFor(owner);
    qsizetype from = socket->frames.size();
    ASSERT_EQ(rest("PATCH", QStringLiteral("/api/v1/channels/%1").arg(kModChat), {{QStringLiteral("topic"), QStringLiteral("staff only")}}, owner).status, 200);
    const QJsonObject update = socket->waitFor(QStringLiteral("CHANNEL_UPDATE"), &from);
    EXPECT_EQ(update.value(QStringLiteral("d")).toObject().value(QStringLiteral("topic")).toString(), QStringLiteral("staff only"));
    ASSERT_EQ(rest("DELETE", QStringLiteral("/api/v1/channels/%1").arg(kModChat), {}, owner).status, 204);
    const QJsonObject gone = socket->waitFor(QStringLiteral("CHANNEL_DELETE"), &from);
    EXPECT_EQ(gone.value(QStringLiteral("d")).toObject().value(QStringLiteral("channel_id")).toInteger(), kModChat);
}

TEST_F(SidebarRoutesTest, GroupsAnswerWhoManagesThemAndTakeANewPicture)
{
    const QString manager = signIn();
    const Reply list = rest("GET", QStringLiteral("/api/v1/academies/%1/groups").arg(kSidebarAcademyB), {}, manager);
    ASSERT_EQ(list.status, 200);
    const QJsonArray groups = QJsonDocument::fromJson(list.body).array();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_TRUE(groups[0].toObject().value(QStringLiteral("can_manage")).toBool());
    EXPECT_FALSE(groups[0].toObject().contains(QStringLiteral("manager_ids")));
    EXPECT_EQ(groups[0].toObject().value(QStringLiteral("assignments_channel_id")).toInteger(), kAlgebraAssignments);

    const QString path = QStringLiteral("/api/v1/groups/%1").arg(kAlgebraGroup);
    EXPECT_FALSE(rest("GET", path, {}, tokenFor(kBekzod)).json().value(QStringLiteral("can_manage")).toBool());
    EXPECT_EQ(rest("PATCH", path, {{QStringLiteral("icon_url"), QStringLiteral("https://x/a.png")}}, tokenFor(kBekzod)).status, 403);
    EXPECT_EQ(rest("PATCH", path, {{QStringLiteral("icon_url"), QStringLiteral("javascript:alert(1)")}}, manager).status, 400);
    const QString picture = server.baseUrl().resolved(QUrl(QStringLiteral("/uploads/g.png"))).toString();
    const Reply changed = rest("PATCH", path, {{QStringLiteral("icon_url"), picture}}, manager);
    ASSERT_EQ(changed.status, 200);
    EXPECT_EQ(changed.text("icon_url"), picture);
    EXPECT_EQ(rest("GET", path, {}, manager).text("icon_url"), picture);
    EXPECT_EQ(rest("PATCH", path, {{QStringLiteral("icon_url"), QString()}}, manager).text("icon_url"), QString());
}

TEST_F(SidebarRoutesTest, VoiceStatesListThePeopleInEachRoom)
{
    const Reply r = rest("GET", QStringLiteral("/api/v1/academies/%1/voice-states").arg(kSidebarAcademyA), {}, signIn());
    ASSERT_EQ(r.status, 200);
    const QJsonArray states = QJsonDocument::fromJson(r.body).array();
    ASSERT_EQ(states.size(), 3);
    EXPECT_EQ(states[0].toObject().value(QStringLiteral("display_name")).toString(), QStringLiteral("Dilnoza"));
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/academies/%1/voice-states").arg(kSidebarAcademyA)).status, 401);
}
