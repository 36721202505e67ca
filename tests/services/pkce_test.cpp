#include "services/authorize_url.h"
#include "services/pkce.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

const QRegularExpression base64Url(QStringLiteral("^[A-Za-z0-9_-]+$"));

TEST(PkceTest, ChallengeMatchesTheRfcExample)
{
    EXPECT_EQ(Pkce::generateCodeChallenge(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
    // The digest of the empty string, as a check of padding removal at a different length.
    EXPECT_EQ(Pkce::base64UrlNoPadding(Pkce::sha256(QByteArray())),
              QStringLiteral("47DEQpj8HBSa-_TImW-5JCeuQeRkm5NMpJWZG3hSuFU"));
}

TEST(PkceTest, GeneratedValuesHaveTheirLengthAlphabetAndAreFresh)
{
    QSet<QString> verifiers, states;
    for (int i = 0; i < 50; ++i) {
        const QString verifier = Pkce::generateCodeVerifier();
        const QString state = Pkce::generateState();
        ASSERT_EQ(verifier.size(), 64);
        ASSERT_TRUE(base64Url.match(verifier).hasMatch()) << verifier.toStdString();
        ASSERT_EQ(state.size(), 22);
        ASSERT_TRUE(base64Url.match(state).hasMatch()) << state.toStdString();
        const QString challenge = Pkce::generateCodeChallenge(verifier);
        ASSERT_EQ(challenge.size(), 43);
        ASSERT_TRUE(base64Url.match(challenge).hasMatch());
        verifiers.insert(verifier);
        states.insert(state);
    }
    EXPECT_EQ(verifiers.size(), 50);
    EXPECT_EQ(states.size(), 50);
}

TEST(AuthorizeUrlTest, DemraAddressCarriesTheParametersInOrderFormEncoded)
{
    const QUrl url = AuthorizeUrl::buildDemra(QUrl(QStringLiteral("https://id.example.test/")), QStringLiteral("korvel c++&x=1"),
                                              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"),
                                              QUrl(QStringLiteral("http://localhost:50100/callback")),
                                              QStringLiteral("st-_1"));
    EXPECT_EQ(url.toEncoded(),
              QByteArray("https://id.example.test/o/authorize?response_type=code"
                         "&client_id=korvel+c%2B%2B%26x%3D1"
                         "&redirect_uri=http%3A%2F%2Flocalhost%3A50100%2Fcallback"
                         "&scope=openid+profile+offline_access"
                         "&code_challenge=E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"
                         "&code_challenge_method=S256&state=st-_1"));
}

TEST(AuthorizeUrlTest, GoogleAddressCarriesTheParametersInOrderWithoutChallenge)
{
    const QUrl url = AuthorizeUrl::buildGoogleDesktopAuthUrl(QUrl(QStringLiteral("https://accounts.example.test/")),
                                                             QStringLiteral("id+1.apps"),
                                                             QUrl(QStringLiteral("http://localhost:41234/callback")),
                                                             QStringLiteral("st-_1"));
    EXPECT_EQ(url.toEncoded(),
              QByteArray("https://accounts.example.test/o/oauth2/v2/auth?client_id=id%2B1.apps"
                         "&redirect_uri=http%3A%2F%2Flocalhost%3A41234%2Fcallback"
                         "&response_type=code&scope=openid+profile+email"
                         "&access_type=offline&prompt=select_account&state=st-_1"));
}

TEST(AuthorizeUrlTest, KeepsAPathPrefixAndPortOfTheServiceAddress)
{
    const QUrl url = AuthorizeUrl::buildDemra(QUrl(QStringLiteral("http://127.0.0.1:8123/signin?old=1")), QStringLiteral("c"),
                                              QStringLiteral("ch"), QUrl(QStringLiteral("http://localhost:1/callback")),
                                              QStringLiteral("s"));
    EXPECT_EQ(url.adjusted(QUrl::RemoveQuery).toString(), QStringLiteral("http://127.0.0.1:8123/signin/o/authorize"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("old")), QString());
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded),
              QStringLiteral("http://localhost:1/callback"));
}

} // namespace
