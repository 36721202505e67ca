#include "call_summary.h"

#include <gtest/gtest.h>

TEST(CallSummary, RecordsBecomeReadableLines)
{
    struct CallSummaryCase {
        const char *in;
        const char *out;
    };
    const CallSummaryCase cases[] = {
        {"[call:voice|ended|65]", "Voice Call (1m 5s)"},
        {"[call:video|ended|45]", "Video Call (45s)"},
        {"[call:video|ended|3600]", "Video Call (60m 0s)"},
        {"[call:voice|ended|1]", "Voice Call (1s)"},
        {"[call:voice|ended|59]", "Voice Call (59s)"},
        {"[call:voice|ended|60]", "Voice Call (1m 0s)"},
        {"[call:video|missed]", "Missed Video Call"},
        {"[call:voice|missed|30]", "Missed Call"},
        {"[call:audio|declined]", "Declined Call"},
        {"[call:video|declined]", "Declined Video Call"},
        {"[call:voice]", "Voice Call"},
        {"[call:video]", "Video Call"},
        {"  [call]\n", "Voice Call"},
        {"[call:voice|ended|12x", "Voice Call (12s)"},
        {"[call:voice|ended|abc]", "Voice Call"},
        {"[call:voice|ended|0]", "Voice Call"},
        {"[call:voice|ended|-5]", "Voice Call"},
        {"[call:voice|ended| 7]", "Voice Call (7s)"},
        {"[call:voice|ended|+7]", "Voice Call (7s)"},
        {"[call:voice|ended|99999999999]", "Voice Call"}, // outside 32 bits
        {"[call:video|ended|2147483647]", "Video Call (35791394m 7s)"},
        {"[call:voice|ringing|10]", "Voice Call"},
        {"[call:VIDEO|missed]", "Missed Call"},
        {"[call:]", "Voice Call"},
        {"[call:video|ended]", "Video Call"},
        {"[call:video|ended|5|extra|fields]", "Video Call (5s)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(callSummaryText(c.in), c.out) << c.in;
}

TEST(CallSummary, OtherTextsComeBackUnchanged)
{
    for (const char *text : {"", "   \t\r\n", "Hello", "  Hello \n", "[Call]", "[call", "x [call]", "[callx]"})
        EXPECT_EQ(callSummaryText(text), text) << text;
}
