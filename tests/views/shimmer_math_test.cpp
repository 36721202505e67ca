#include "colour_hex.h"
#include "config/color_math.h"
#include "views/common/shimmer_math.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
using SM = ShimmerMath;
const QColor kBase(0x26, 0x2C, 0x33);
const QColor kHigh(0x33, 0x3B, 0x43);
const QColor kOwn(0x80, 0x20, 0x20);
} // namespace

TEST(ShimmerMath, PulseRisesToTheMiddleOfThePeriodAndFallsBack)
{
    EXPECT_NEAR(SM::pulse(0), 0, 1e-12);
    EXPECT_NEAR(SM::pulse(0.25), 0.5, 1e-12);
    EXPECT_NEAR(SM::pulse(0.5), 1, 1e-12);
    EXPECT_NEAR(SM::pulse(1), 0, 1e-12);
    // Every channel, alpha included, moves linearly.
    const QColor half = SM::currentColor(QColor(0, 0, 0, 0), QColor(200, 100, 50, 200), 0.5);
    EXPECT_EQ(half.red(), 100);
    EXPECT_EQ(half.green(), 50);
    EXPECT_EQ(half.alpha(), 100);
}

TEST(ShimmerMath, PlaceholderColourByScope)
{
    // Outside a shimmer and in a still one: the own colour, else the base.
    for (SM::Scope s : {SM::NoScope, SM::StillScope}) {
        EXPECT_EQ(hex(SM::placeholderColor(s, std::nullopt, kBase, kHigh, 0.7, false)), hex(kBase));
        EXPECT_EQ(hex(SM::placeholderColor(s, kOwn, kBase, kHigh, 0.7, false)), hex(kOwn));
    }
    EXPECT_EQ(hex(SM::placeholderColor(SM::AnimatingScope, std::nullopt, kBase, kHigh, 0.5, false)),
              hex(ColorMath::mix(kBase, kHigh, 0.5)));
    // An own colour pulses toward the highlight by at most 55 % (light) or 45 % (dark).
    EXPECT_EQ(hex(SM::placeholderColor(SM::AnimatingScope, kOwn, kBase, kHigh, 1, true)),
              hex(ColorMath::mix(kOwn, kHigh, 0.55)));
    EXPECT_EQ(hex(SM::placeholderColor(SM::AnimatingScope, kOwn, kBase, kHigh, 1, false)),
              hex(ColorMath::mix(kOwn, kHigh, 0.45)));
    EXPECT_EQ(hex(SM::placeholderColor(SM::AnimatingScope, kOwn, kBase, kHigh, 0, false)), hex(kOwn));
}

TEST(ShimmerMath, TextBars)
{
    struct Case {
        int lines;
        double fraction;
        std::vector<double> widths;
    };
    const Case cases[] = {
        {1, 0.45, {45}},
        {2, 0.72, {100, 72}},
        {3, 0.5, {100, 100, 50}},
        {0, 0.5, {50}},
        {-2, 0.5, {50}},
    };
    for (const Case &c : cases) {
        const int n = SM::textBarCount(c.lines);
        ASSERT_EQ(n, int(c.widths.size())) << c.lines;
        for (int i = 0; i < n; ++i)
            EXPECT_DOUBLE_EQ(SM::textBarWidth(i, n, 100, c.fraction), c.widths[size_t(i)]) << c.lines << " bar " << i;
    }
    EXPECT_DOUBLE_EQ(SM::textHeight(1, 12), 12);
    EXPECT_DOUBLE_EQ(SM::textHeight(2, 12), 30) << "6 between bars, none after the last";
}

TEST(ShimmerMath, FriendsListRowsFillTheHeight)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(SM::friendsRowCount(300, 900), 10) << "ceil(300/58)+2 = 8, raised to 10";
    EXPECT_EQ(SM::friendsRowCount(2000, 900), 30) << "37, capped";
    EXPECT_EQ(SM::friendsRowCount(800, 900), 16);
    // An unusable height takes the screen's.
    EXPECT_EQ(SM::friendsRowCount(nan, 1000), 20);
    EXPECT_EQ(SM::friendsRowCount(inf, 1000), 20);
    EXPECT_EQ(SM::friendsRowCount(0, 1000), 20);
    EXPECT_EQ(SM::friendsRowCount(-4, nan), 10);
    // Widths repeat every six rows.
    EXPECT_DOUBLE_EQ(SM::friendsNameWidth(0), 120);
    EXPECT_DOUBLE_EQ(SM::friendsNameWidth(5), 130);
    EXPECT_DOUBLE_EQ(SM::friendsNameWidth(8), 140);
    EXPECT_DOUBLE_EQ(SM::friendsSubtitleWidth(4), 50);
    EXPECT_DOUBLE_EQ(SM::friendsSubtitleWidth(13), 55);
}
