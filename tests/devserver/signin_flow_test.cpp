#include "devserver_fixture.h"

namespace {
using SignInFlowTest = DevServerFixture;

TEST_F(SignInFlowTest, PkceCodeFlowIssuesTokensThatTheBackendExchanges)
{
    const QUrlQuery redirect = authorize(challengeOf(kVerifier));
    EXPECT_EQ(lastAuthorize.status, 302);
    EXPECT_EQ(lastRedirect.toString(QUrl::RemoveQuery), kRedirect);
    EXPECT_EQ(redirect.queryItemValue(QStringLiteral("state")), QStringLiteral("st-1"));
    const QString code = redirect.queryItemValue(QStringLiteral("code"));
    ASSERT_FALSE(code.isEmpty());

    const Reply tokens = redeem(code, kVerifier);
    ASSERT_EQ(tokens.status, 200) << tokens.body.toStdString();
    EXPECT_EQ(tokens.text("token_type"), QStringLiteral("Bearer"));
    EXPECT_FALSE(tokens.text("refresh_token").isEmpty());
    // The access token carries "exp" in its middle part, as the client reads it.
    const QStringList parts = tokens.text("access_token").split(QLatin1Char('.'));
    ASSERT_EQ(parts.size(), 3);
    const QJsonObject payload = QJsonDocument::fromJson(QByteArray::fromBase64(parts[1].toLatin1(), QByteArray::Base64UrlEncoding)).object();
    EXPECT_EQ(payload.value(QStringLiteral("exp")).toInteger(), now.addSecs(15 * 60).toSecsSinceEpoch());

    // A code is good once.
    EXPECT_EQ(redeem(code, kVerifier).text("error"), QStringLiteral("invalid_grant"));

    const Reply session = rest("POST", QStringLiteral("/api/v1/auth/demra"), {{QStringLiteral("access_token"), tokens.text("access_token")}});
    ASSERT_EQ(session.status, 200);
    EXPECT_EQ(session.json().value(QStringLiteral("user")).toObject().value(QStringLiteral("id")).toInteger(), 1200000000000000001);
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/users/@me"), {}, session.text("access_token")).status, 200);
    // The sign-in service's own token is not a backend session.
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/users/@me"), {}, tokens.text("access_token")).status, 401);
}

TEST_F(SignInFlowTest, CodeRedemptionIsRefusedWhenAnythingDiffers)
{
    const QString otherVerifier = QString(kVerifier).replace(0, 1, QLatin1Char('Y'));
    struct Case {
        const char *name;
        QString verifier;
        QString redirect;
    } cases[] = {
        {"wrong verifier", otherVerifier, kRedirect},
        {"verifier too short", QStringLiteral("short"), kRedirect},
        {"other redirect", kVerifier, QStringLiteral("http://localhost:50101/callback")},
    };
    for (const Case &c : cases) {
        const QString code = authorize(challengeOf(kVerifier)).queryItemValue(QStringLiteral("code"));
        const Reply refused = redeem(code, c.verifier, c.redirect);
        EXPECT_EQ(refused.status, 400) << c.name;
        EXPECT_EQ(refused.text("error"), QStringLiteral("invalid_grant")) << c.name;
        // A failed redemption spends the code, so guessing the verifier gets nowhere.
        EXPECT_EQ(redeem(code, kVerifier).status, 400) << c.name;
    }
    now = now.addSecs(61);
    const QString late = authorize(challengeOf(kVerifier)).queryItemValue(QStringLiteral("code"));
    now = now.addSecs(61);
    EXPECT_EQ(redeem(late, kVerifier).status, 400);
}

TEST_F(SignInFlowTest, AuthorizeNeverRedirectsToAnUnlistedAddressAndRequiresPkce)
{
    for (const QString bad : {QStringLiteral("https://evil.example/callback"), QStringLiteral("http://localhost:50100/other"),
                              QStringLiteral("http://localhost/callback"), QStringLiteral("http://user@localhost:5/callback")}) {
        authorize(challengeOf(kVerifier), bad);
        EXPECT_EQ(lastAuthorize.status, 400) << bad.toStdString();
        EXPECT_FALSE(lastAuthorize.headers.contains("location")) << bad.toStdString();
    }
    EXPECT_EQ(authorize(QStringLiteral("not-a-challenge")).queryItemValue(QStringLiteral("error")), QStringLiteral("invalid_request"));
    EXPECT_EQ(authorize(challengeOf(kVerifier), QStringLiteral("http://127.0.0.1:4000/callback")).queryItemValue(QStringLiteral("state")),
              QStringLiteral("st-1"));

    ASSERT_EQ(control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("deny_authorize")}}).status, 200);
    const QUrlQuery denied = authorize(challengeOf(kVerifier));
    EXPECT_EQ(denied.queryItemValue(QStringLiteral("error")), QStringLiteral("access_denied"));
    EXPECT_EQ(denied.queryItemValue(QStringLiteral("state")), QStringLiteral("st-1"));
    EXPECT_FALSE(authorize(challengeOf(kVerifier)).queryItemValue(QStringLiteral("code")).isEmpty());
}

TEST_F(SignInFlowTest, RefreshTokensRotateAndAReusedOneEndsTheChain)
{
    const QJsonObject first = demraTokens();
    const auto refresh = [this](const QString &token) {
        return form(QStringLiteral("/o/token"), {{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                                                 {QStringLiteral("refresh_token"), token},
                                                 {QStringLiteral("client_id"), server.options().signInClientId}});
    };
    const Reply second = refresh(first.value(QStringLiteral("refresh_token")).toString());
    ASSERT_EQ(second.status, 200);
    EXPECT_NE(second.text("refresh_token"), first.value(QStringLiteral("refresh_token")).toString());
    const Reply third = refresh(second.text("refresh_token"));
    ASSERT_EQ(third.status, 200);

    // The rotated-out token comes back: refused, and the newest one dies with it.
    EXPECT_EQ(refresh(first.value(QStringLiteral("refresh_token")).toString()).text("error"), QStringLiteral("invalid_grant"));
    EXPECT_EQ(refresh(third.text("refresh_token")).status, 400);

    // Expiry and the refusal fault.
    const QJsonObject other = demraTokens();
    ASSERT_EQ(control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("refuse_refresh")}}).status, 200);
    EXPECT_EQ(refresh(other.value(QStringLiteral("refresh_token")).toString()).status, 400);
    now = now.addDays(31);
    EXPECT_EQ(refresh(other.value(QStringLiteral("refresh_token")).toString()).status, 400);
}

TEST_F(SignInFlowTest, TokenResponseWithoutRefreshTokenOnRequest)
{
    ASSERT_EQ(control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("no_refresh_token")}}).status, 200);
    EXPECT_FALSE(demraTokens().contains(QStringLiteral("refresh_token")));
    EXPECT_TRUE(demraTokens().contains(QStringLiteral("refresh_token")));
}

TEST_F(SignInFlowTest, BackendSessionRefreshRenewsOnceAndEndsWithTheSession)
{
    const QString token = signIn();
    const auto refresh = [this](const QString &t, const QString &refreshToken = {}) {
        QJsonObject body{{QStringLiteral("token"), t}};
        if (!refreshToken.isEmpty())
            body.insert(QStringLiteral("refresh_token"), refreshToken);
        return rest("POST", QStringLiteral("/api/v1/auth/refresh"), body, t);
    };

    now = now.addSecs(16 * 60); // the access token has expired, its session has not
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/users/@me"), {}, token).status, 401);
    const Reply renewed = refresh(token);
    ASSERT_EQ(renewed.status, 200);
    const QString next = renewed.text("access_token");
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/users/@me"), {}, next).status, 200);
    EXPECT_EQ(refresh(token).status, 401); // renewed once only

    ASSERT_EQ(control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("refuse_refresh")}}).status, 200);
    EXPECT_EQ(refresh(next).status, 401);
    EXPECT_EQ(refresh(next).status, 200);

    ASSERT_EQ(control(QStringLiteral("tokens/expire"), {{QStringLiteral("which"), QStringLiteral("session")}}).status, 200);
    const QString latest = signIn();
    ASSERT_EQ(control(QStringLiteral("tokens/expire"), {{QStringLiteral("which"), QStringLiteral("session")}}).status, 200);
    EXPECT_EQ(refresh(latest).status, 401);
    // A live Demra refresh token still opens a new session.
    EXPECT_EQ(refresh(latest, demraTokens().value(QStringLiteral("refresh_token")).toString()).status, 200);
}

// The sign-in service ends only its own tokens: a refresh token with its whole rotation chain,
// an access token alone. A backend session token is not its to end.
TEST_F(SignInFlowTest, RevocationEndsOnlyTheSignInServicesOwnTokens)
{
    const QString clientId = server.options().signInClientId;
    const auto revoke = [&](const QString &token, const QString &client) {
        return form(QStringLiteral("/o/revoke"), {{QStringLiteral("token"), token},
                                                  {QStringLiteral("token_type_hint"), QStringLiteral("refresh_token")},
                                                  {QStringLiteral("client_id"), client}});
    };
    const auto refresh = [&](const QString &token) {
        return form(QStringLiteral("/o/token"), {{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                                                 {QStringLiteral("refresh_token"), token},
                                                 {QStringLiteral("client_id"), clientId}});
    };
    const auto backendExchange = [&](const QJsonValue &demraAccess) {
        return rest("POST", QStringLiteral("/api/v1/auth/demra"), {{QStringLiteral("access_token"), demraAccess}}).status;
    };

    const QJsonObject first = demraTokens();
    const Reply rotated = refresh(first.value(QStringLiteral("refresh_token")).toString());
    ASSERT_EQ(rotated.status, 200);
    const QString rotatedRefresh = rotated.text("refresh_token");
    const QString session = signIn();

    // Answered 200 and left alone: a backend session token, an unknown value.
    EXPECT_EQ(revoke(session, clientId).status, 200);
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/users/@me"), {}, session).status, 200);
    EXPECT_EQ(revoke(QStringLiteral("unknown"), clientId).status, 200);
    // Another client may not revoke it.
    EXPECT_EQ(revoke(rotatedRefresh, QStringLiteral("other-client")).status, 401);

    EXPECT_EQ(revoke(rotatedRefresh, clientId).status, 200);
    EXPECT_EQ(refresh(rotatedRefresh).text("error"), QStringLiteral("invalid_grant"));
    // The backend opens no session with it either, nor with an access token of its chain.
    const QJsonObject withRefresh{{QStringLiteral("token"), QString()}, {QStringLiteral("refresh_token"), rotatedRefresh}};
    EXPECT_EQ(rest("POST", QStringLiteral("/api/v1/auth/refresh"), withRefresh).status, 401);
    EXPECT_EQ(backendExchange(rotated.json().value(QStringLiteral("access_token"))), 401);
    EXPECT_EQ(backendExchange(first.value(QStringLiteral("access_token"))), 401);

    // An access token ends alone: its refresh token still renews.
    const QJsonObject other = demraTokens();
    EXPECT_EQ(revoke(other.value(QStringLiteral("access_token")).toString(), clientId).status, 200);
    EXPECT_EQ(backendExchange(other.value(QStringLiteral("access_token"))), 401);
    EXPECT_EQ(refresh(other.value(QStringLiteral("refresh_token")).toString()).status, 200);
}

TEST_F(SignInFlowTest, GoogleCodeIsRedeemedByTheBackendOnce)
{
    QUrl url = server.signInUrl().resolved(QUrl(QStringLiteral("/o/oauth2/v2/auth")));
    url.setQuery(QStringLiteral("client_id=%1&redirect_uri=%2&response_type=code&scope=openid+profile+email&access_type=offline&state=g1")
                     .arg(server.options().googleClientId, QString::fromLatin1(QUrl::toPercentEncoding(kRedirect))),
                 QUrl::StrictMode);
    const Reply redirect = send(url, "GET");
    ASSERT_EQ(redirect.status, 302);
    const QUrlQuery query(QUrl::fromEncoded(redirect.headers.value("location")));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("state")), QStringLiteral("g1"));
    const QString code = query.queryItemValue(QStringLiteral("code"));

    const QJsonObject wrongRedirect{{QStringLiteral("code"), code}, {QStringLiteral("redirect_uri"), QStringLiteral("http://localhost:1/callback")}};
    EXPECT_EQ(rest("POST", QStringLiteral("/api/v1/auth/google"), wrongRedirect).status, 401);

    const QString code2 = QUrlQuery(QUrl::fromEncoded(send(url, "GET").headers.value("location"))).queryItemValue(QStringLiteral("code"));
    const QJsonObject body{{QStringLiteral("code"), code2}, {QStringLiteral("redirect_uri"), kRedirect},
                           {QStringLiteral("client_id"), server.options().googleClientId}};
    const Reply session = rest("POST", QStringLiteral("/api/v1/auth/google"), body);
    ASSERT_EQ(session.status, 200) << session.body.toStdString();
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/users/@me"), {}, session.text("access_token")).status, 200);
    EXPECT_EQ(rest("POST", QStringLiteral("/api/v1/auth/google"), body).status, 401);
}
} // namespace
