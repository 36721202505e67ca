#include "l10n/app_localizations.h"
#include "services/api_response.h"

#include <gtest/gtest.h>

namespace {

// The envelope's inputs to the message: its local error, the server's "error" or "message"
// text, the status and the retry-after seconds.
TEST(ApiErrorMessagesTest, EnvelopesGiveTheirLocalizedSentence)
{
    const AppLocalizations en(QStringLiteral("en"));
    struct Case {
        int status;
        const char *body;
        std::optional<QString> error;
        std::optional<qint64> retryAfter;
        QString expected;
    };
    const Case cases[] = {
        {0, "", ApiResponse::offlineError, {}, QStringLiteral("Connect to the internet to do this.")},
        {503, R"({"error":"username taken"})", ApiResponse::offlineError, {}, en.offlineActionUnavailable()},
        {0, "", QStringLiteral("Request timed out"), {}, QStringLiteral("Couldn't connect to Korvel. Check your connection.")},
        {401, R"({"error":"Username already taken"})", {}, {}, en.sessionExpiredSignInAgain()},
        {429, "{}", {}, 30, QStringLiteral("Too many attempts. Wait 30 sec.")},
        {429, "{}", {}, 0, QStringLiteral("Too many attempts. Try again shortly.")},
        {429, "{}", {}, {}, QStringLiteral("Too many attempts. Try again shortly.")},
        {502, R"({"error":"channel is full"})", {}, {}, en.serviceTemporarilyUnavailable()},
        {413, "", {}, {}, en.requestBodyTooLarge()},
        {400, R"({"error":"  USERNAME ALREADY EXISTS   "})", {}, {}, en.usernameTaken()},
        // "error" present but not a text: "message" is not consulted.
        {400, R"({"error":{"code":1},"message":"insufficient funds"})", {}, {}, en.checkEnteredDetails()},
        {400, R"({"error":null,"message":"insufficient funds"})", {}, {}, en.notEnoughEmeralds()},
        {400, R"({"message":"This invite has expired"})", {}, {}, en.invalidInviteDesc()},
        {409, R"({"error":"Account already linked"})", {}, {}, QStringLiteral("This account is linked to another Korvel account.")},
        {400, R"({"error":"Add feedback explaining what needs revision."})", {}, {}, en.homeworkRevisionFeedbackRequiredError()},
        // A body that is not an object gives no server text.
        {400, R"(["username taken"])", {}, {}, en.checkEnteredDetails()},
        {404, "not json", {}, {}, en.itemUnavailable()},
        {403, R"({"error":7})", {}, {}, en.accessDenied()},
        {409, "{}", {}, {}, en.actionConflict()},
        {418, R"({"error":"teapot"})", {}, {}, en.actionFailedTryAgain()},
        {422, R"({"error":"something odd"})", {}, {}, en.checkEnteredDetails()},
        {200, "{}", {}, {}, en.actionFailedTryAgain()},
    };

    AppLocalizations::load(QStringLiteral("en"));
    for (const Case &c : cases) {
        const ApiResponse response(c.status, QString::fromUtf8(c.body), c.error, c.retryAfter);
        EXPECT_EQ(response.errorMessage(), c.expected) << c.status << " " << c.body;
    }

    // The current language decides.
    AppLocalizations::load(QStringLiteral("ru"));
    EXPECT_EQ(ApiResponse(403, QStringLiteral("{}")).errorMessage(), QStringLiteral("Доступ запрещён."));
    EXPECT_EQ(ApiResponse::offline().errorMessage(), QStringLiteral("Для этого подключитесь к интернету."));
    AppLocalizations::load(QStringLiteral("uz"));
    EXPECT_EQ(ApiResponse::failure(QStringLiteral("Network error: x")).errorMessage(),
              QStringLiteral("Korvel bilan bog'lanib bo'lmadi. Internet aloqasini tekshiring."));
}

} // namespace

TEST(ApiErrorMessagesTest, TheServersOwnTextIsTheEnvelopesErrorElseItsMessage)
{
    struct Case {
        int status;
        const char *body;
        std::optional<QString> error;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {403, R"({"error":"You need the Manage Channels permission"})", {}, QStringLiteral("You need the Manage Channels permission")},
        {403, R"({"error":null,"message":"No right"})", {}, QStringLiteral("No right")},
        {403, R"({"message":"No right"})", {}, QStringLiteral("No right")},
        {400, R"({"error":{"code":5},"message":"ignored"})", {}, std::nullopt},
        {403, "{}", {}, std::nullopt},
        {403, "not json", {}, std::nullopt},
        {0, R"({"error":"from the body"})", ApiResponse::offlineError, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ApiResponse(c.status, QString::fromUtf8(c.body), c.error).serverErrorText(), c.expected) << c.body;
}
