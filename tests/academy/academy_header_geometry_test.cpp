#include "views/academy/academy_header_geometry.h"

#include <gtest/gtest.h>

namespace HeaderGeometry = AcademyHeaderGeometry;

TEST(AcademyHeaderGeometry, TitleBarGrowsWithTheTextScale)
{
    struct HeightCase {
        double scale;
        bool mobile;
        double height;
    };
    // 1.0: ceil(20.7) + 2 + ceil(15.18) + 6 = 45, + 12 + 10 + 32 + 1 + 4.
    // 0.5: the lines need 11 + 2 + 8 + 6 = 27, so the floor of 38 (42 on phones) holds.
    // 1.25: ceil(25.875) + 2 + ceil(18.975) + 6 = 53. Scroll 10 of 100 is 2/7 of the way to a full shadow.
    const HeightCase cases[] = {{1.0, false, 104}, {1.0, true, 108}, {0.5, false, 97}, {0.5, true, 105},
                                {1.25, false, 112}, {1.16, false, 110}};
    for (const HeightCase &c : cases)
        EXPECT_DOUBLE_EQ(HeaderGeometry::titleBarHeight(c.scale, c.mobile), c.height) << c.scale << c.mobile;
    EXPECT_EQ(HeaderGeometry::bannerHeight(true), 88);
    EXPECT_EQ(HeaderGeometry::bannerHeight(false), 135);
}

TEST(AcademyHeaderGeometry, BannerParallaxStretchAndShadow)
{
    struct ScrollCase {
        const char *what;
        double shrink;
        bool overlaps;
        bool dark;
        double top;
        double picture;
        bool animates;
        double strength;
        double alpha;
        double blur;
    };
    // Banner 100 high: 35 % of it is 35 pixels, where the shadow is fully on.
    const ScrollCase cases[] = {
        {"at rest", 0, false, false, 0, 100, true, 0, 0, 0},
        {"pulled down 30: stretched", -30, false, false, 0, 130, true, 0, 0, 0},
        {"scrolled 10: moves at 7/10", 10, false, false, -7, 100, true, 218.0 / 343, 0.07 * 218.0 / 343, 2 + 8 * 218.0 / 343},
        {"scrolled 35: shadow full", 35, false, true, -24.5, 100, true, 1, 0.26, 10},
        {"within 4 of hidden: stops animating", 96, false, false, -67.2, 100, false, 1, 0.07, 10},
        {"beyond the banner: clamped", 400, false, false, -70, 100, false, 1, 0.07, 10},
        {"overlapping content: full shadow at rest", 0, true, false, 0, 100, true, 1, 0.07, 10},
    };
    for (const ScrollCase &c : cases) {
        const HeaderGeometry::Output out = HeaderGeometry::compute({c.shrink, 100, 104, true, c.overlaps, c.dark});
        EXPECT_DOUBLE_EQ(out.maxExtent, 204) << c.what;
        EXPECT_DOUBLE_EQ(out.minExtent, 104) << c.what;
        EXPECT_DOUBLE_EQ(out.bannerTop, c.top) << c.what;
        EXPECT_DOUBLE_EQ(out.bannerPictureHeight, c.picture) << c.what;
        EXPECT_EQ(out.bannerAnimates, c.animates) << c.what;
        EXPECT_NEAR(out.shadowStrength, c.strength, 1e-12) << c.what;
        EXPECT_NEAR(out.shadowAlpha, c.alpha, 1e-12) << c.what;
        EXPECT_NEAR(out.shadowBlur, c.blur, 1e-12) << c.what;
    }
}

TEST(AcademyHeaderGeometry, WithoutABannerTheHeaderIsTheTitleBar)
{
    struct PlainCase {
        double shrink;
        bool overlaps;
        double alpha;
    };
    const PlainCase cases[] = {{0, false, 0}, {0.5, false, 0}, {0.6, false, 0.07}, {0, true, 0.07}};
    for (const PlainCase &c : cases) {
        const HeaderGeometry::Output out = HeaderGeometry::compute({c.shrink, 135, 104, false, c.overlaps, false});
        EXPECT_DOUBLE_EQ(out.maxExtent, 104);
        EXPECT_DOUBLE_EQ(out.shadowAlpha, c.alpha) << c.shrink << c.overlaps;
        EXPECT_DOUBLE_EQ(out.shadowBlur, c.alpha > 0 ? 10 : 0);
        EXPECT_DOUBLE_EQ(out.shadowOffset, c.alpha > 0 ? 3 : 0);
    }
    EXPECT_DOUBLE_EQ(HeaderGeometry::compute({1, 135, 104, false, false, true}).shadowAlpha, 0.26);
}
