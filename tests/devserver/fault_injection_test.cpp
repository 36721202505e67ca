#include "devserver_fixture.h"

namespace {
using FaultInjectionTest = DevServerFixture;

TEST_F(FaultInjectionTest, StatusFaultsAnswerTheNextMatchingRequestsOnly)
{
    ASSERT_EQ(control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("status")},
                                                {QStringLiteral("status"), 503},
                                                {QStringLiteral("count"), 2},
                                                {QStringLiteral("retry_after"), 30},
                                                {QStringLiteral("path"), QStringLiteral("/api/v1/health")}})
                  .status,
              200);
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/friends")).status, 200); // another path
    const Reply first = rest("GET", QStringLiteral("/api/v1/health"));
    EXPECT_EQ(first.status, 503);
    EXPECT_EQ(first.headers.value("retry-after"), QByteArrayLiteral("30"));
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/health")).status, 503);
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/health")).status, 200);

    // No path: the very next request of either server, here the sign-in service.
    ASSERT_EQ(control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("status")}, {QStringLiteral("status"), 401}}).status, 200);
    EXPECT_EQ(form(QStringLiteral("/o/revoke"), {{QStringLiteral("token"), QStringLiteral("t")}}).status, 401);
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/health")).status, 200);

    const Reply log = rest("GET", QStringLiteral("/__test__/requests"));
    const QJsonArray entries = QJsonDocument::fromJson(log.body).array();
    ASSERT_EQ(entries.size(), 6);
    EXPECT_EQ(entries[4].toObject().value(QStringLiteral("server")).toString(), QStringLiteral("signin"));
    EXPECT_EQ(entries[4].toObject().value(QStringLiteral("path")).toString(), QStringLiteral("/o/revoke"));
}

TEST_F(FaultInjectionTest, HeldAnswersWaitForTheRelease)
{
    ASSERT_EQ(control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("hold")}, {QStringLiteral("path"), QStringLiteral("/api/v1/dms")}}).status,
              200);
    QNetworkReply *held = nam.get(QNetworkRequest(server.baseUrl().resolved(QUrl(QStringLiteral("/api/v1/dms")))));
    QSignalSpy heldFinished(held, &QNetworkReply::finished);
    // Other requests go on meanwhile; the held one is still open after them.
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/friends")).status, 200);
    EXPECT_EQ(heldFinished.count(), 0);
    EXPECT_EQ(control(QStringLiteral("release")).json().value(QStringLiteral("released")).toInt(), 1);
    ASSERT_TRUE(heldFinished.count() > 0 || heldFinished.wait(5000));
    EXPECT_EQ(held->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_TRUE(QJsonDocument::fromJson(held->readAll()).isArray());
    held->deleteLater();

    // A held answer whose client went away is dropped without harm.
    ASSERT_EQ(control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("hold")}}).status, 200);
    QNetworkReply *abandoned = nam.get(QNetworkRequest(server.baseUrl().resolved(QUrl(QStringLiteral("/api/v1/dms")))));
    QSignalSpy abandonedFinished(abandoned, &QNetworkReply::finished);
    EXPECT_EQ(rest("GET", QStringLiteral("/__test__/requests")).status, 200); // the control API is never held
    abandoned->abort();
    abandoned->deleteLater();
    EXPECT_EQ(control(QStringLiteral("release")).status, 200);
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/health")).status, 200);

    ASSERT_EQ(control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("delay")}, {QStringLiteral("delay_ms"), 1}}).status, 200);
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/health")).status, 200);
}

TEST_F(FaultInjectionTest, MalformedControlCallsAreRefused)
{
    EXPECT_EQ(control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("meteor")}}).status, 400);
    EXPECT_EQ(control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("status")}, {QStringLiteral("count"), 0}}).status, 400);
    EXPECT_EQ(control(QStringLiteral("tokens/expire"), {{QStringLiteral("which"), QStringLiteral("some")}}).status, 400);
    EXPECT_EQ(control(QStringLiteral("socket/event")).status, 400);
    EXPECT_EQ(control(QStringLiteral("reset")).status, 200);
}

TEST(DevServerModes, ControlApiExistsOnlyInTestMode)
{
    DevServer plain{QStringLiteral(KORVEL_SAMPLE_DATA_DIR)};
    ASSERT_TRUE(plain.loadData());
    ASSERT_NE(plain.listen(), 0);
    QNetworkAccessManager nam;
    QNetworkRequest request(plain.baseUrl().resolved(QUrl(QStringLiteral("/__test__/fault"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply *reply = nam.post(request, QByteArrayLiteral("{\"kind\":\"status\"}"));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    reply->deleteLater();
}
} // namespace
