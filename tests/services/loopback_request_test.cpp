#include "services/loopback_request.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

const QString state = QStringLiteral("Zk3-s_tate0123456789ab");

TEST(LoopbackRequestTest, ReadsTheRequestLineAndTheFormDecodedQuery)
{
    const struct {
        QByteArray head;
        bool wellFormed;
        QByteArray path;
        bool callback; // for `state`
        std::optional<QString> code;
        std::optional<QString> error;
    } cases[] = {
        {"GET /callback?code=c%2B1+x%26y&state=" + state.toUtf8() + " HTTP/1.1\r\nHost: localhost:50100", true, "/callback",
         true, QStringLiteral("c+1 x&y"), std::nullopt},
        {"GET /callback?state=Zk3%2Ds_tate0123456789ab&code=%E2%82%AC+ HTTP/1.1", true, "/callback", true,
         QStringLiteral("€ "), std::nullopt},
        {"GET /callback?error=access_denied&error=other&code=x&state=" + state.toUtf8() + " HTTP/1.1", true, "/callback",
         true, QStringLiteral("x"), QStringLiteral("access_denied")},
        {"GET /callback?code&&=v&state=" + state.toUtf8() + " HTTP/1.1", true, "/callback", true, QString(), std::nullopt},
        {"GET /callback?state=" + state.toUtf8() + "&state=" + state.toUtf8() + " HTTP/1.1", true, "/callback", false,
         std::nullopt, std::nullopt},
        {"GET /callback?state=" + state.left(10).toUtf8() + " HTTP/1.1", true, "/callback", false, std::nullopt, std::nullopt},
        {"POST /callback?state=" + state.toUtf8() + " HTTP/1.1", true, "/callback", false, std::nullopt, std::nullopt},
        {"GET /%63allback?state=" + state.toUtf8() + " HTTP/1.1", true, "/%63allback", false, std::nullopt, std::nullopt},
        {"GET /callback/?state=" + state.toUtf8() + " HTTP/1.1", true, "/callback/", false, std::nullopt, std::nullopt},
        {"GET /callback?state=" + state.toUtf8() + " HTTP/1.1 x", false, "", false, std::nullopt, std::nullopt},
        {"GET  /callback?state=" + state.toUtf8() + " HTTP/1.1", false, "", false, std::nullopt, std::nullopt},
        {"GET /callback?state=" + state.toUtf8(), false, "", false, std::nullopt, std::nullopt},
        {"", false, "", false, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.head.toStdString());
        const LoopbackRequest request = LoopbackRequest::parse(c.head);
        EXPECT_EQ(request.isWellFormed(), c.wellFormed);
        EXPECT_EQ(request.path(), c.path);
        EXPECT_EQ(request.isCallbackFor(state), c.callback);
        EXPECT_EQ(request.code(), c.code);
        EXPECT_EQ(request.error(), c.error);
    }
}

TEST(LoopbackRequestTest, NeverMatchesAnEmptyExpectedState)
{
    EXPECT_FALSE(LoopbackRequest::parse("GET /callback?state= HTTP/1.1").isCallbackFor(QString()));
    EXPECT_FALSE(LoopbackRequest::parse("GET /callback?code=x HTTP/1.1").isCallbackFor(QString()));
}

} // namespace
