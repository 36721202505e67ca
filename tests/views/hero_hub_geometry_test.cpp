#include "views/common/hero_hub_geometry.h"

#include <QLineF>
#include <gtest/gtest.h>
#include <cmath>

using HG = HeroHubGeometry;

TEST(HeroHubGeometry, TagCarriesTheIdAsTextAndOnlyKnownSections)
{
    struct Case {
        QString id;
        QString section;
        QString tag;
    };
    const Case cases[] = {
        {"42", "events", "academy_hub_42_events"},
        {"42", "groups", "academy_hub_42_groups"},
        // Beyond 2^53: exact, as no JavaScript number could carry it.
        {"9223372036854775807", "events", "academy_hub_9223372036854775807_events"},
        {"9007199254740993", "groups", "academy_hub_9007199254740993_groups"},
        {"12a", "events", ""},
        {"", "events", ""},
        {"42", "chat", ""},
        {"42", "Events", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HG::academyHubHeroTag(c.id, c.section), c.tag) << c.id.toStdString() << " " << c.section.toStdString();
}

TEST(HeroHubGeometry, CardKeepsItsMarginsAndCaps)
{
    struct Case {
        double w, h, keyboard;
        double cardW, cardH, cardY;
    };
    const Case cases[] = {
        {1000, 700, 0, 820, 616, 42},    // 0.88 of the height rules
        {1400, 1000, 0, 820, 780, 110},  // both caps
        {700, 900, 0, 652, 780, 60},     // 24 px from the sides
        {1000, 700, 300, 820, 352, 24},  // above the keyboard, 24 px from it
        {30, 40, 0, 0, 0, 20},           // no room: empty, never negative
        {1000, 700, 900, 820, 0, 0},     // keyboard taller than the window
    };
    for (const Case &c : cases) {
        const QRectF r = HG::cardRect({c.w, c.h}, c.keyboard);
        EXPECT_DOUBLE_EQ(r.width(), c.cardW) << c.w << "x" << c.h << " kb " << c.keyboard;
        EXPECT_DOUBLE_EQ(r.height(), c.cardH) << c.w << "x" << c.h << " kb " << c.keyboard;
        EXPECT_DOUBLE_EQ(r.y(), c.cardY) << c.w << "x" << c.h << " kb " << c.keyboard;
        EXPECT_DOUBLE_EQ(r.center().x(), c.w / 2);
    }
}

TEST(HeroHubGeometry, BarrierAndHubFadeAtTheirOwnPace)
{
    // Opening: the hub is fully there at 65 %, the barrier at 72 %.
    EXPECT_DOUBLE_EQ(HG::hubOpacity(0, true), 0);
    EXPECT_DOUBLE_EQ(HG::hubOpacity(0.65, true), 1);
    EXPECT_LT(HG::hubOpacity(0.5, true), 1);
    EXPECT_DOUBLE_EQ(HG::barrierAmount(0.72, true), 1);
    EXPECT_LT(HG::barrierAmount(0.65, true), 1);
    // Closing (t falls from 1): the hub is gone once t is down to 0.35, the barrier only at 0.
    EXPECT_DOUBLE_EQ(HG::hubOpacity(1, false), 1);
    EXPECT_DOUBLE_EQ(HG::hubOpacity(0.35, false), 0);
    EXPECT_GT(HG::hubOpacity(0.4, false), 0);
    EXPECT_GT(HG::barrierAmount(0.35, false), 0);
    EXPECT_DOUBLE_EQ(HG::barrierAmount(0, false), 0);
    // Out-of-range and broken values stay in range.
    EXPECT_DOUBLE_EQ(HG::hubOpacity(7, true), 1);
    EXPECT_DOUBLE_EQ(HG::hubOpacity(std::nan(""), true), 0);
}

TEST(HeroHubGeometry, FlightElementEnds)
{
    struct Case {
        bool sheet, light, opening;
        double v;
        double radius, fill, shadow, iconOpacity;
    };
    const Case cases[] = {
        {false, false, true, 0, 12, 0, 0, 1},      // the launcher: no shadow in dark themes yet
        {false, true, true, 0, 12, 0, 0.05, 1},    // light card form starts with a faint one
        {false, false, true, 1, 16, 1, 0.46, 0},
        {false, true, true, 1, 16, 1, 0.16, 0},
        {true, false, true, 1, 0, 1, 0, 0},        // sheet: square, shadow only in mid-flight
        {true, false, false, 0, 12, 0, 0, 1},      // closed back into the launcher
    };
    for (const Case &c : cases) {
        const HG::Flight f = HG::hubFlight(c.v, c.opening, c.sheet, c.light);
        EXPECT_NEAR(f.radius, c.radius, 1e-9) << c.sheet << c.light << c.opening << c.v;
        EXPECT_NEAR(f.fill, c.fill, 1e-9) << c.sheet << c.light << c.opening << c.v;
        EXPECT_NEAR(f.shadowOpacity, c.shadow, 1e-9) << c.sheet << c.light << c.opening << c.v;
        EXPECT_NEAR(f.iconOpacity, c.iconOpacity, 1e-9) << c.sheet << c.light << c.opening << c.v;
    }
    // Sheet shadow peaks in mid-flight.
    double peak = 0;
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, HG::hubFlight(i / 100.0, true, true, false).shadowOpacity);
    EXPECT_NEAR(peak, 0.24, 0.005);
}

TEST(HeroHubGeometry, IconFadesOutByAThirdAndHeaderShowsLateInSheetOpenings)
{
    for (int i = 0; i <= 200; ++i) {
        const double v = i / 200.0;
        const HG::Flight open = HG::hubFlight(v, true, true, false);
        if (open.b >= 0.34)
            EXPECT_EQ(open.iconOpacity, 0) << v;
        if (open.b < 0.2)
            EXPECT_GT(open.iconOpacity, 0) << v;
        EXPECT_LE(open.iconRaise, 5);
        if (open.b <= 0.36)
            EXPECT_EQ(open.headerOpacity, 0) << v;
        if (open.b >= 0.92)
            EXPECT_DOUBLE_EQ(open.headerOpacity, 1) << v;
        if (open.b >= 0.72)
            EXPECT_DOUBLE_EQ(open.fill, 1) << v;
        // No header in the card form nor while closing; the icon never rises while closing.
        EXPECT_EQ(HG::hubFlight(v, true, false, false).headerOpacity, 0);
        const HG::Flight close = HG::hubFlight(v, false, true, false);
        EXPECT_EQ(close.headerOpacity, 0);
        EXPECT_EQ(close.iconRaise, 0);
        if (close.b < 0.25)
            EXPECT_GT(close.iconOpacity, 0) << v;
        if (close.b >= 0.44)
            EXPECT_EQ(close.iconOpacity, 0) << v;
    }
}

TEST(HeroHubGeometry, ArcRectLeavesAndArrivesExactlyAndBowsOnDiagonals)
{
    const QRectF launcher(900, 20, 40, 40);
    const QRectF card(90, 42, 820, 616);
    EXPECT_EQ(HG::arcRect(launcher, card, 0), launcher);
    EXPECT_EQ(HG::arcRect(launcher, card, 1), card);

    // A corner moving diagonally leaves the straight line; one moving straight stays on it.
    const QPointF a(0, 0), b(300, 400);
    const QPointF mid = HG::arcPoint(a, b, 0.5);
    const double cross = (b.x() - a.x()) * (mid.y() - a.y()) - (b.y() - a.y()) * (mid.x() - a.x());
    EXPECT_GT(std::abs(cross) / 500, 10); // more than 10 px off the chord
    // It keeps its distance from the arc's centre: equal chords for equal steps.
    const double d1 = QLineF(HG::arcPoint(a, b, 0.2), HG::arcPoint(a, b, 0.4)).length();
    const double d2 = QLineF(HG::arcPoint(a, b, 0.6), HG::arcPoint(a, b, 0.8)).length();
    EXPECT_NEAR(d1, d2, 1e-6);
    EXPECT_EQ(HG::arcPoint({0, 0}, {300, 1}, 0.5), QPointF(150, 0.5));
    // A hub that grows in place keeps its centre.
    const QRectF grown = HG::arcRect(QRectF(480, 330, 40, 40), QRectF(90, 42, 820, 616), 0.5);
    EXPECT_NEAR(grown.center().x(), 500, 30);
}

TEST(HeroHubGeometry, RevealAndGeneralShuttle)
{
    EXPECT_DOUBLE_EQ(HG::revealOpacity(0), 0.88);
    EXPECT_DOUBLE_EQ(HG::revealOpacity(1), 1);
    EXPECT_DOUBLE_EQ(HG::revealSlide(0), 0.008);
    EXPECT_DOUBLE_EQ(HG::revealSlide(1), 0);

    // A closing flight starts at e = 1 with square corners and ends at 0 with 12.
    EXPECT_DOUBLE_EQ(HG::shuttleProgress(1, true), 1);
    EXPECT_DOUBLE_EQ(HG::shuttleRadius(1), 0);
    EXPECT_DOUBLE_EQ(HG::shuttleProgress(0, true), 0);
    EXPECT_DOUBLE_EQ(HG::shuttleRadius(0), 12);
    // Ease-in while closing, fast-out while opening.
    EXPECT_LT(HG::shuttleProgress(0.5, true), 0.5);
    EXPECT_GT(HG::shuttleProgress(0.5, false), 0.5);
    EXPECT_DOUBLE_EQ(HG::shuttleRadius(0.9995), 0); // below 0.01: no rounding left
    EXPECT_DOUBLE_EQ(HG::shuttleProgress(3, false), 1);
}
