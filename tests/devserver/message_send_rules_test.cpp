#include "devserver_fixture.h"

#include <QTest>

namespace {

constexpr qint64 kRulesAziz = 1200000000000000001;   // owns the maths academy; a plain member of the club
constexpr qint64 kRulesDilnoza = 1200000000000000002; // administrator in the maths academy, not in the club
constexpr qint64 kRulesMalika = 1200000000000000004;  // owns the club
constexpr qint64 kRulesJasur = 1200000000000000005;   // moderator in the maths academy
constexpr qint64 kRulesNodira = 1200000000000000006;  // plain member of the maths academy
constexpr qint64 kRulesBekzod = 1200000000000000007;  // plain member of both
constexpr qint64 kRulesAnnouncements = 1300000000000000001;
constexpr qint64 kRulesGeneral = 1300000000000000002;
constexpr qint64 kRulesOffTopic = 1300000000000000003;
constexpr qint64 kRulesClubGeneral = 1300000000000000009;
constexpr qint64 kRulesClubReadOnly = 1300000000000000012;
constexpr qint64 kRulesClubTextOnly = 1300000000000000013;

class MessageSendRulesTest : public DevServerFixture {
protected:
    QString tokenFor(qint64 userId)
    {
        if (!tokens.contains(userId))
            tokens.insert(userId, control(QStringLiteral("community/token"), {{QStringLiteral("user_id"), userId}}).text("access_token"));
        return tokens.value(userId);
    }
    Reply post(qint64 userId, qint64 channelId, const QJsonObject &body)
    {
        return rest("POST", QStringLiteral("/api/v1/channels/%1/messages").arg(channelId), body, tokenFor(userId));
    }
    static QJsonObject uploaded(const QString &name)
    {
        // The record the upload service hands back for a stored file.
        return {{QStringLiteral("url"), QStringLiteral("http://127.0.0.1:1/api/v1/files/uploads/") + name},
                {QStringLiteral("filename"), name},
                {QStringLiteral("size"), 2048},
                {QStringLiteral("content_type"), QStringLiteral("image/png")},
                {QStringLiteral("width"), 64},
                {QStringLiteral("height"), 48},
                {QStringLiteral("thumbnail_url"), QJsonValue::Null},
                {QStringLiteral("duration"), QJsonValue::Null}};
    }
    // Whether a request of the method to the path reached the server.
    bool arrived(const QByteArray &method, const QString &path)
    {
        return QTest::qWaitFor(
            [&] {
                int n = 0;
                for (const QJsonValue &v : QJsonDocument::fromJson(rest("GET", QStringLiteral("/__test__/requests")).body).array())
                    n += v.toObject().value(QStringLiteral("method")).toString().toLatin1() == method
                        && v.toObject().value(QStringLiteral("path")).toString() == path;
                return n > 0;
            },
            5000);
    }
    QNetworkReply *start(const QByteArray &method, const QString &path, const QByteArray &body)
    {
        QNetworkRequest request(server.baseUrl().resolved(QUrl(path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setRawHeader("Authorization", "Bearer " + tokenFor(kRulesAziz).toLatin1());
        return nam.sendCustomRequest(request, method, body);
    }
    static int finishedStatus(QNetworkReply *reply)
    {
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            finished.wait(5000);
        reply->deleteLater();
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }
    QHash<qint64, QString> tokens;
};

TEST_F(MessageSendRulesTest, SendsNeedTheSendRightAndFilesTheAttachRight)
{
    const QJsonObject text{{QStringLiteral("content"), QStringLiteral("hello")}};
    const QJsonObject withFile{{QStringLiteral("content"), QStringLiteral("see")}, {QStringLiteral("attachments"), QJsonArray{uploaded("a.png")}}};
    QJsonArray eleven;
    for (int i = 0; i < 11; ++i)
        eleven.append(uploaded(QStringLiteral("f%1.png").arg(i)));
    struct SendCase {
        const char *what;
        qint64 user;
        qint64 channel;
        QJsonObject body;
        int status;
    } cases[] = {
        {"the academy owner, anywhere in it", kRulesAziz, kRulesGeneral, withFile, 201},
        {"a plain member in a plain channel", kRulesBekzod, kRulesClubGeneral, withFile, 201},
        {"a channel without the send right", kRulesAziz, kRulesClubReadOnly, text, 403},
        {"a channel's own value holds for every member", kRulesBekzod, kRulesClubReadOnly, text, 403},
        {"the owner is never read-only", kRulesMalika, kRulesClubReadOnly, withFile, 201},
        {"text where files are not allowed", kRulesAziz, kRulesClubTextOnly, text, 201},
        {"a file where files are not allowed", kRulesAziz, kRulesClubTextOnly, withFile, 403},
        {"not a member of the academy", kRulesDilnoza, kRulesClubGeneral, text, 403},
        {"announcements need more than the send bit", kRulesNodira, kRulesAnnouncements, text, 403},
        {"an administrator posts announcements", kRulesDilnoza, kRulesAnnouncements, text, 201},
        {"an unknown channel", kRulesAziz, 1300000000000000999, text, 404},
        {"more than ten files", kRulesAziz, kRulesGeneral, {{QStringLiteral("content"), QStringLiteral("x")}, {QStringLiteral("attachments"), eleven}}, 400},
        {"a file that is not a record", kRulesAziz, kRulesGeneral, {{QStringLiteral("attachments"), QJsonArray{QStringLiteral("a.png")}}}, 400},
        {"files that are not a list", kRulesAziz, kRulesGeneral, {{QStringLiteral("attachments"), QStringLiteral("a.png")}}, 400},
    };
    for (const SendCase &c : cases) {
        const int before = QJsonDocument::fromJson(rest("GET", QStringLiteral("/api/v1/channels/%1/messages?limit=100").arg(c.channel)).body).array().size();
        const Reply r = post(c.user, c.channel, c.body);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body.toStdString();
        const int after = QJsonDocument::fromJson(rest("GET", QStringLiteral("/api/v1/channels/%1/messages?limit=100").arg(c.channel)).body).array().size();
        if (c.status == 201) {
            EXPECT_EQ(r.json().value(QStringLiteral("user_id")).toInteger(), c.user) << c.what;
            EXPECT_EQ(r.json().value(QStringLiteral("attachments")), c.body.value(QStringLiteral("attachments")).toArray()) << c.what;
            EXPECT_EQ(after, before + 1) << c.what;
        } else {
            EXPECT_FALSE(r.text("error").isEmpty()) << c.what << ": the server's error shape";
            EXPECT_EQ(after, before) << c.what << ": nothing stored";
        }
    }
}

TEST_F(MessageSendRulesTest, AReplyQuotesOnlyAMessageOfItsOwnChannel)
{
    // The quoted message is itself a reply; its quote is not carried along.
    const qint64 quotedReply = 1400000000000000069;
    QJsonObject original;
    for (const QJsonValue &m : QJsonDocument::fromJson(rest("GET", QStringLiteral("/api/v1/channels/%1/messages?limit=100").arg(kRulesGeneral)).body).array()) {
        if (m.toObject().value(QStringLiteral("id")).toInteger() == quotedReply)
            original = m.toObject();
    }
    ASSERT_TRUE(original.contains(QStringLiteral("reply_to")));
    const Reply r = post(kRulesAziz, kRulesGeneral, {{QStringLiteral("content"), QStringLiteral("agreed")}, {QStringLiteral("reply_to_id"), quotedReply}});
    ASSERT_EQ(r.status, 201) << r.body.toStdString();
    EXPECT_EQ(r.json().value(QStringLiteral("reply_to_id")).toInteger(), quotedReply);
    const QJsonObject quoted = r.json().value(QStringLiteral("reply_to")).toObject();
    original.remove(QStringLiteral("reply_to"));
    EXPECT_EQ(quoted, original);
    // The stored copy that pages serve says the same.
    const QJsonObject stored = QJsonDocument::fromJson(rest("GET", QStringLiteral("/api/v1/channels/%1/messages?limit=1").arg(kRulesGeneral)).body)
                                   .array().first().toObject();
    EXPECT_EQ(stored.value(QStringLiteral("reply_to")).toObject(), quoted);

    // A message of another channel keeps the id but is not shown.
    const qint64 elsewhere = QJsonDocument::fromJson(rest("GET", QStringLiteral("/api/v1/channels/%1/messages?limit=1").arg(kRulesOffTopic)).body)
                                 .array().first().toObject().value(QStringLiteral("id")).toInteger();
    const Reply across = post(kRulesAziz, kRulesGeneral, {{QStringLiteral("content"), QStringLiteral("x")}, {QStringLiteral("reply_to_id"), elsewhere}});
    ASSERT_EQ(across.status, 201);
    EXPECT_EQ(across.json().value(QStringLiteral("reply_to_id")).toInteger(), elsewhere);
    EXPECT_FALSE(across.json().contains(QStringLiteral("reply_to")));
}

TEST_F(MessageSendRulesTest, DeletesAreTheAuthorsOrAMessageManagers)
{
    const auto mine = [&](qint64 author) {
        return post(author, kRulesGeneral, {{QStringLiteral("content"), QStringLiteral("to delete")}}).json().value(QStringLiteral("id")).toInteger();
    };
    struct DeleteCase {
        const char *what;
        qint64 author;
        qint64 caller;
        int status;
    } cases[] = {
        {"the author", kRulesNodira, kRulesNodira, 204},
        {"another plain member", kRulesAziz, kRulesNodira, 403},
        {"a moderator", kRulesNodira, kRulesJasur, 204},
        {"the academy owner", kRulesNodira, kRulesAziz, 204},
    };
    for (const DeleteCase &c : cases) {
        const qint64 id = mine(c.author);
        ASSERT_GT(id, 0) << c.what;
        const Reply r = rest("DELETE", QStringLiteral("/api/v1/messages/%1").arg(id), {}, tokenFor(c.caller));
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body.toStdString();
        const QByteArray page = rest("GET", QStringLiteral("/api/v1/channels/%1/messages?limit=5").arg(kRulesGeneral)).body;
        EXPECT_EQ(page.contains(QByteArray::number(id)), c.status != 204) << c.what;
    }
}

TEST_F(MessageSendRulesTest, HeldWritesAnswerOnlyWhenReleased)
{
    const QString path = QStringLiteral("/api/v1/channels/%1/messages").arg(kRulesGeneral);
    ASSERT_EQ(control(QStringLiteral("community/hold"), {{QStringLiteral("what"), QStringLiteral("send")}, {QStringLiteral("channel_id"), kRulesGeneral}}).status, 200);
    EXPECT_EQ(control(QStringLiteral("community/hold"), {{QStringLiteral("what"), QStringLiteral("move")}}).status, 400);

    QNetworkReply *held = start("POST", path, QByteArrayLiteral("{\"content\":\"held\"}"));
    ASSERT_TRUE(arrived("POST", path));
    // A read of the same path is not held, and it already shows the message.
    const Reply page = rest("GET", path + QStringLiteral("?limit=1"));
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains("\"held\""));
    EXPECT_FALSE(held->isFinished());
    EXPECT_EQ(control(QStringLiteral("release")).json().value(QStringLiteral("released")).toInt(), 1);
    EXPECT_EQ(finishedStatus(held), 201);

    // Edits and deletes of one message; a send meanwhile goes through at once.
    const qint64 id = QJsonDocument::fromJson(page.body).array().first().toObject().value(QStringLiteral("id")).toInteger();
    for (const char *what : {"edit", "delete"})
        ASSERT_EQ(control(QStringLiteral("community/hold"), {{QStringLiteral("what"), QLatin1StringView(what)}, {QStringLiteral("message_id"), id}}).status, 200);
    EXPECT_EQ(rest("POST", path, {{QStringLiteral("content"), QStringLiteral("free")}}, tokenFor(kRulesAziz)).status, 201);
    const QString one = QStringLiteral("/api/v1/messages/%1").arg(id);
    QNetworkReply *edit = start("PATCH", one, QByteArrayLiteral("{\"content\":\"changed\"}"));
    ASSERT_TRUE(arrived("PATCH", one));
    QNetworkReply *removal = start("DELETE", one, {});
    ASSERT_TRUE(arrived("DELETE", one));
    EXPECT_FALSE(edit->isFinished() || removal->isFinished());
    EXPECT_EQ(control(QStringLiteral("release")).json().value(QStringLiteral("released")).toInt(), 2);
    EXPECT_EQ(finishedStatus(edit), 200);
    EXPECT_EQ(finishedStatus(removal), 204);
}

} // namespace

TEST_F(MessageSendRulesTest, TheLengthLimitAndSlowModeAreEnforced)
{
    struct Case {
        const char *name;
        QString content;
        int status;
    };
    const QString emoji = QString::fromUcs4(U"\U0001F600", 1);
    const Case cases[] = {
        {"4000 units", QString(4000, u'a'), 201},
        {"4000 units with spaces around", QStringLiteral("  ") + QString(4000, u'a') + QStringLiteral(" "), 201},
        {"4001 units", QString(4001, u'a'), 400},
        {"2001 emoji are 4002 units", emoji.repeated(2001), 400},
    };
    for (const Case &c : cases)
        EXPECT_EQ(post(kRulesAziz, kRulesGeneral, {{QStringLiteral("content"), c.content}}).status, c.status) << c.name;

    // Off-topic waits 10 s between a plain member's sends; a moderator never waits.
    const QJsonObject hi{{QStringLiteral("content"), QStringLiteral("hi")}};
    EXPECT_EQ(post(kRulesNodira, kRulesOffTopic, hi).status, 201);
    now = now.addSecs(4);
    const Reply early = post(kRulesNodira, kRulesOffTopic, hi);
    EXPECT_EQ(early.status, 429);
    EXPECT_EQ(early.json().value(QStringLiteral("retry_after")).toInteger(), 6);
    EXPECT_EQ(early.headers.value("retry-after"), QByteArray("6"));
    EXPECT_EQ(post(kRulesJasur, kRulesOffTopic, hi).status, 201);
    EXPECT_EQ(post(kRulesJasur, kRulesOffTopic, hi).status, 201);
    now = now.addSecs(6);
    EXPECT_EQ(post(kRulesNodira, kRulesOffTopic, hi).status, 201);
}

TEST_F(MessageSendRulesTest, EditsAreTheAuthorsAndReactionsNeedAReader)
{
    const qint64 id = post(kRulesBekzod, kRulesClubGeneral, {{QStringLiteral("content"), QStringLiteral("mine")}})
                          .json().value(QStringLiteral("id")).toInteger();
    ASSERT_GT(id, 0);
    const QString one = QStringLiteral("/api/v1/messages/%1").arg(id);
    struct EditCase {
        const char *what;
        qint64 caller;
        int status;
    } edits[] = {
        {"the club's owner does not edit others' words", kRulesMalika, 403},
        {"a plain member", kRulesAziz, 403},
        {"the author", kRulesBekzod, 200},
    };
    for (const EditCase &c : edits) {
        const Reply r = rest("PATCH", one, {{QStringLiteral("content"), QStringLiteral("edited")}}, tokenFor(c.caller));
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body.toStdString();
        if (c.status == 403)
            EXPECT_FALSE(r.text("error").isEmpty()) << c.what;
    }

    struct ReactCase {
        const char *what;
        qint64 caller;
        const char *method;
        int status;
    } reactions[] = {
        {"not a member of the academy", kRulesDilnoza, "POST", 403},
        {"not a member, removing", kRulesDilnoza, "DELETE", 403},
        {"a member", kRulesAziz, "POST", 200},
        {"a member takes it back", kRulesAziz, "DELETE", 204},
    };
    const QString path = one + QStringLiteral("/reactions");
    for (const ReactCase &c : reactions) {
        const Reply r = rest(c.method, path, {{QStringLiteral("emoji"), QStringLiteral("👍")}}, tokenFor(c.caller));
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body.toStdString();
        if (c.status == 403)
            EXPECT_EQ(r.text("error"), QStringLiteral("You cannot react in this channel")) << c.what;
    }
    const QByteArray page = rest("GET", QStringLiteral("/api/v1/channels/%1/messages?limit=1").arg(kRulesClubGeneral)).body;
    EXPECT_FALSE(page.contains("\"emoji\"")) << "refused reactions left nothing behind";
}
