#include "dev_server.h"
#include "sample_data.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
struct Reply {
    int status = 0;
    QJsonDocument json;
};

class DevServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(server.loadData(&error)) << error.toStdString();
        ASSERT_NE(server.listen(), 0);
    }

    Reply get(const QString &pathAndQuery, const QByteArray &method = "GET")
    {
        QNetworkRequest request(server.baseUrl().resolved(QUrl(pathAndQuery)));
        QNetworkReply *reply = nam.sendCustomRequest(request, method);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        EXPECT_TRUE(finished.wait(5000));
        Reply r{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), QJsonDocument::fromJson(reply->readAll())};
        reply->deleteLater();
        return r;
    }

    DevServer server{QStringLiteral(KORVEL_SAMPLE_DATA_DIR)};
    QNetworkAccessManager nam;
};
} // namespace

TEST_F(DevServerTest, HealthAndUnknownPaths)
{
    EXPECT_EQ(get(QStringLiteral("/api/v1/health")).status, 200);
    EXPECT_EQ(get(QStringLiteral("/api/v1/nothing-here")).status, 404);
    EXPECT_EQ(get(QStringLiteral("/api/v1/health"), "DELETE").status, 405);
}

TEST_F(DevServerTest, ServesTheSampleReads)
{
    const Reply me = get(QStringLiteral("/api/v1/users/@me"));
    EXPECT_EQ(me.status, 200);
    // The sample's media addresses come back pointing at this server.
    QUrl media = server.baseUrl();
    media.setPath(QStringLiteral("/media/"));
    EXPECT_EQ(me.json.object(),
              SampleStore::rebased(SampleData::object(QStringLiteral("me.json")), DevServer::kSampleMediaOrigin, media.toString()).toObject());
    for (const QString path : {QStringLiteral("/api/v1/users/@me/academies"), QStringLiteral("/api/v1/friends"),
                               QStringLiteral("/api/v1/dms")}) {
        const Reply r = get(path);
        EXPECT_EQ(r.status, 200) << path.toStdString();
        EXPECT_TRUE(r.json.isArray()) << path.toStdString();
    }
    EXPECT_EQ(get(QStringLiteral("/api/v1/academies/999/channels")).status, 404);
    // Codes inside message texts name this server as well, so nothing is fetched from outside.
    const QByteArray messages = get(QStringLiteral("/api/v1/channels/1300000000000000003/messages?limit=100")).json.toJson(QJsonDocument::Compact);
    EXPECT_TRUE(messages.contains(media.toString().toUtf8() + "stickers/"));
    EXPECT_FALSE(messages.contains(DevServer::kSampleMediaOrigin.toUtf8()));
}

TEST_F(DevServerTest, AConversationHoldsCallRecordsOfEachStatusFromBothSides)
{
    constexpr qint64 partner = 1200000000000000005;
    const Reply r = get(QStringLiteral("/api/v1/dms/%1/messages").arg(partner));
    ASSERT_EQ(r.status, 200);
    QSet<QString> seen;
    for (const QJsonValue &v : r.json.array()) {
        const QJsonObject m = v.toObject();
        const QString content = m.value(QStringLiteral("content")).toString();
        if (!content.startsWith(QStringLiteral("[call:")))
            continue;
        const QString status = content.section(u'|', 1, 1);
        seen.insert(status + (m.value(QStringLiteral("user_id")).toInteger() == partner ? QStringLiteral("/partner") : QStringLiteral("/self")));
    }
    for (const char *status : {"ended", "missed", "declined"}) {
        const QString s = QString::fromLatin1(status);
        EXPECT_TRUE(seen.contains(s + QStringLiteral("/partner")) || seen.contains(s + QStringLiteral("/self"))) << status;
    }
    EXPECT_TRUE(std::any_of(seen.cbegin(), seen.cend(), [](const QString &k) { return k.endsWith(QStringLiteral("/self")); }));
    EXPECT_TRUE(std::any_of(seen.cbegin(), seen.cend(), [](const QString &k) { return k.endsWith(QStringLiteral("/partner")); }));
}

TEST_F(DevServerTest, CallRoomsAnswerTheirStateAndOnlyForTheirKind)
{
    const struct {
        const char *path;
        int status;
    } cases[] = {
        {"/api/v1/channels/1300000000000000006/stage", 200}, {"/api/v1/channels/1300000000000000007/queue", 200},
        {"/api/v1/channels/1300000000000000007/stage", 404}, {"/api/v1/channels/1300000000000000005/queue", 404},
        {"/api/v1/channels/1300000000000009999/stage", 404}, {"/api/v1/channels/1300000000000000006", 200},
        {"/api/v1/channels/1300000000000009999", 404},
    };
    for (const auto &c : cases)
        EXPECT_EQ(get(QString::fromLatin1(c.path)).status, c.status) << c.path;
    // A listener who is no member of the academy.
    const QJsonArray listeners = get(QStringLiteral("/api/v1/channels/1300000000000000006/stage")).json.object().value("listeners").toArray();
    EXPECT_TRUE(listeners.contains(QJsonValue(qint64(1200000000000000099))));
    EXPECT_EQ(get(QStringLiteral("/api/v1/channels/1300000000000000006")).json.object().value("academy_id").toInteger(), 1100000000000000001);
}
