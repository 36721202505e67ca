#include "utf_text.h"

#include <gtest/gtest.h>

using namespace UtfText;

TEST(UtfText, ArgumentsConvertStrictly)
{
    EXPECT_EQ(argumentToUtf8(nullptr), "");
    EXPECT_EQ(argumentToUtf8(u"korvel://invite/abc"), "korvel://invite/abc");
    EXPECT_EQ(argumentToUtf8(u"Дом \U0001F600"), "Дом \xF0\x9F\x98\x80");
    // A lone surrogate empties the argument rather than corrupting it.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};
    EXPECT_EQ(argumentToUtf8(lone), "");
    const char16_t loneLow[] = {0xDC00, 0};
    EXPECT_EQ(argumentToUtf8(loneLow), "");
    // Bounded at 32,767 units even without a terminator in reach of the bound.
    std::u16string longArg(40000, u'x');
    EXPECT_EQ(argumentToUtf8(longArg.c_str()).size(), 32767u);
}

TEST(UtfText, LenientConversionsReplaceBrokenSequences)
{
    const char16_t lone[] = {u'a', 0xDBFF, u'b'};
    EXPECT_EQ(utf16ToUtf8(std::u16string_view(lone, 3)), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(utf8ToUtf16("\xE2\x82"), u"\uFFFD");            // truncated sequence
    EXPECT_EQ(utf8ToUtf16("\xC0\xAF"), u"\uFFFD");            // overlong
    EXPECT_EQ(utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD");        // encoded surrogate
    EXPECT_EQ(utf8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
    EXPECT_EQ(utf16ToUtf8(utf8ToUtf16("Ünïcödé ✓")), "Ünïcödé ✓");
}

TEST(UtfText, CutsNeverSplitASurrogatePair)
{
    struct CutCase {
        std::u16string in;
        std::size_t max;
        std::u16string out;
    };
    const CutCase cases[] = {
        {u"abc", 5, u"abc"},
        {u"abcdef", 3, u"abc"},
        {u"ab\U0001F600", 3, u"ab"},          // the pair would straddle the cut
        {u"ab\U0001F600", 4, u"ab\U0001F600"},
        {u"\U0001F600", 1, u""},
        {u"", 0, u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cutUtf16(c.in, c.max), c.out);
}

TEST(UtfText, VisibleBytes)
{
    EXPECT_FALSE(hasVisibleByte(""));
    EXPECT_FALSE(hasVisibleByte(" \r\n\t\x01"));
    EXPECT_TRUE(hasVisibleByte(" x "));
    EXPECT_TRUE(hasVisibleByte("\xC2\xA0")); // every byte of a non-ASCII character counts
}
