#include "devserver_fixture.h"
#include "log_capture.h"

#include <QLoggingCategory>

namespace {
using QuietLoggingTest = DevServerFixture;

// With every debug category on, the HTTP server's own request logging stays off, so neither
// a bearer token nor an OAuth state from a request reaches a log line.
TEST_F(QuietLoggingTest, RequestsLogNoSecretWithEveryDebugCategoryOn)
{
    const LogCapture log;
    EXPECT_TRUE(QLoggingCategory("qt.network.http2").isDebugEnabled()); // the rules did turn Qt's categories on
    EXPECT_FALSE(QLoggingCategory("qt.httpserver").isDebugEnabled());
    EXPECT_FALSE(QLoggingCategory("qt.httpserver.response").isDebugEnabled());

    const QString token = signIn();
    ASSERT_FALSE(token.isEmpty());
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/users/@me"), {}, token).status, 200);
    authorize(challengeOf(kVerifier), kRedirect, QStringLiteral("state-secret-7f3a"));
    EXPECT_EQ(log.linesContaining({token, QStringLiteral("state-secret-7f3a"), challengeOf(kVerifier)}), QStringList());
}
} // namespace
