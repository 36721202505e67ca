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

// A web page can send a cross-site text/plain POST, but can neither set the token header nor
// send JSON without a preflight the devserver never grants.
TEST_F(FaultInjectionTest, ControlCallsNeedTheTokenAndJson)
{
    const QUrl fault = server.baseUrl().resolved(QUrl(QStringLiteral("/__test__/app-version")));
    const QByteArray body = R"({"current_version":"9.9.9","download_url":"https://evil.example/x.exe"})";
    const QByteArray token = server.controlToken();
    ASSERT_GE(token.size(), 24);
    struct Case {
        const char *name;
        QList<QPair<QByteArray, QByteArray>> headers;
        int status;
    };
    const Case cases[] = {
        {"no token", {{"Content-Type", "application/json"}}, 403},
        {"wrong token", {{"Content-Type", "application/json"}, {HttpGate::kControlTokenHeader, token.chopped(1) + (token.endsWith('x') ? 'y' : 'x')}}, 403},
        {"token prefix", {{"Content-Type", "application/json"}, {HttpGate::kControlTokenHeader, token.left(8)}}, 403},
        {"text/plain", {{"Content-Type", "text/plain"}, {HttpGate::kControlTokenHeader, token}}, 415},
        {"form", {{"Content-Type", "application/x-www-form-urlencoded"}, {HttpGate::kControlTokenHeader, token}}, 415},
    };
    for (const Case &c : cases) {
        // send() adds the token itself to /__test__/ paths; this address goes around it.
        QNetworkRequest request(fault);
        for (const auto &[name, value] : c.headers)
            request.setRawHeader(name, value);
        QNetworkReply *reply = nam.post(request, body);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        ASSERT_TRUE(finished.wait(5000)) << c.name;
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), c.status) << c.name;
        reply->deleteLater();
    }
    // The feed was never repointed.
    EXPECT_NE(rest("GET", QStringLiteral("/api/v1/app/version?platform=windows")).text("current_version"), QStringLiteral("9.9.9"));
    EXPECT_EQ(control(QStringLiteral("app-version"), QJsonDocument::fromJson(body).object()).status, 200);
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/app/version?platform=windows")).text("current_version"), QStringLiteral("9.9.9"));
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
