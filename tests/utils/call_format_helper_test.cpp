#include "test_languages.h"
#include "utils/call_format_helper.h"

#include <gtest/gtest.h>

namespace {
using Call = CallFormatHelper::ParsedCall;
} // namespace

TEST(CallFormatHelper, RecognisesAndParsesRecords)
{
    EXPECT_TRUE(CallFormatHelper::isCallMessage(QStringLiteral("[call]")));
    EXPECT_TRUE(CallFormatHelper::isCallMessage(QStringLiteral("Hi [call:voice|ended|5]")));
    EXPECT_FALSE(CallFormatHelper::isCallMessage(QStringLiteral("[call")));
    EXPECT_FALSE(CallFormatHelper::isCallMessage(QStringLiteral("[callx]")));
    EXPECT_FALSE(CallFormatHelper::isCallMessage(QString()));

    const struct {
        const char *content;
        Call expected;
    } cases[] = {
        {"", {}},
        {"[CALL:VIDEO|MISSED]", {}},
        {"[call:VIDEO|MISSED]", {0, true, "missed"}},
        {"[call:video|ended|abc]", {0, true, "ended"}},
        {"[call:video|ended|90|x|y]", {90, true, "ended"}},
        {"[call:voice]", {}},
        {"[call:video]", {0, true, "ended"}},
        {"text [call:voice|declined|12] more", {12, false, "declined"}},
        {"[call:voice|ended|99999999999999999999]", {0, false, "ended"}},
        {"[call:voice|ended|-7", {-7, false, "ended"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CallFormatHelper::parse(QString::fromUtf8(c.content)), c.expected) << c.content;
}

TEST(CallFormatHelper, FormatsTheLine)
{
    const struct {
        const char *content;
        bool isOwn;
        const AppLocalizations *table;
        const char *expected;
    } cases[] = {
        {"[call:voice|ended|65]", false, &en, "📞 Voice call (1m 5s)"},
        {"[call:voice|ended|65]", false, &uz, "📞 Ovozli qo'ng'iroq (1 daq 5 son)"},
        {"[call:video|ended|3700]", false, &ru, "📹 Видеозвонок (61 мин 40 с)"},
        {"[call:video|missed]", false, &en, "📹 Missed video call"},
        {"[call:video|missed]", true, &en, "📹 Unanswered video call"},
        {"[call:voice|missed|0]", true, &ru, "📞 Звонок без ответа"},
        {"[call:voice|ended|0]", false, &en, "📞 Voice call"},
        {"[call:voice|busy|30]", false, &en, "📞 Voice call"},
        {"[call]", false, &en, "📞 Voice call"},
        {"  Hello [call:voice|declined]  ", false, &en, "Hello 📞 Declined call"},
        {"plain text", false, &en, "plain text"},
        {"[callx]", false, &en, "[callx]"},
        {"", false, &en, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CallFormatHelper::format(QString::fromUtf8(c.content), c.isOwn, *c.table), QString::fromUtf8(c.expected)) << c.content;
    EXPECT_EQ(CallFormatHelper::formatDuration(59, en), QStringLiteral("59s"));
    EXPECT_EQ(CallFormatHelper::formatDuration(60, en), QStringLiteral("1m 0s"));
}
