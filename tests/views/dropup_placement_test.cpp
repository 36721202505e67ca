#include "views/common/dropup_placement.h"

#include <gtest/gtest.h>

namespace {
void PrintTo(const DropupPlacement &p, std::ostream *os)
{
    *os << "(" << p.topLeft.x() << ", " << p.topLeft.y() << (p.growsFromTop ? ") from top" : ") from bottom");
}
void PrintTo(const DropupLimits &l, std::ostream *os)
{
    *os << "{w " << l.minWidth << ".." << l.maxWidth << ", h <= " << l.maxHeight << ", above " << l.roomAbove
        << ", below " << l.roomBelow << "}";
}
} // namespace

TEST(DropupPlacement, LimitsFollowTheWindowAndTheAnchor)
{
    struct Case {
        const char *name;
        QSizeF overlay;
        QRectF anchor;
        double minWidth, maxWidth;
        DropupLimits expected;
    };
    const Case cases[] = {
        {"desktop, anchor near the top", {1280, 800}, {600, 100, 80, 20}, 256, 310, {256, 310, 656, 76, 656}},
        {"desktop, anchor at the bottom", {1280, 800}, {600, 740, 80, 40}, 256, 310, {256, 310, 716, 716, -4}},
        {"narrower than the minimum + 24", {200, 800}, {80, 700, 40, 40}, 256, 310, {176, 176, 676, 676, 36}},
        {"maximum below the minimum", {1280, 800}, {600, 700, 80, 40}, 256, 200, {256, 256, 676, 676, 36}},
        {"no room at either side: at least 60", {1280, 800}, {0, 0, 10, 800}, 256, 310, {256, 310, 60, -24, -24}},
        {"short window: the usable height caps it", {400, 70}, {200, 30, 40, 10}, 256, 310, {256, 310, 38, 6, 6}},
        {"window shorter than its margins", {400, 20}, {200, 5, 40, 10}, 256, 310, {256, 310, 0, -19, -19}},
        {"window narrower than its margins", {20, 800}, {5, 700, 10, 40}, 256, 310, {0, 0, 676, 676, 36}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dropupLimits(c.overlay, c.anchor, c.minWidth, c.maxWidth), c.expected) << c.name;
}

TEST(DropupPlacement, OpensAboveWhenItFitsElseTowardTheLargerRoom)
{
    const QSizeF desktop(1280, 800);
    struct Case {
        const char *name;
        QSizeF overlay;
        QRectF anchor;
        QSizeF menu;
        DropupPlacement expected;
    };
    const Case cases[] = {
        {"200 high under an anchor 100 from the top: below, from its top", desktop, {600, 100, 80, 20}, {256, 200},
         {{512, 128}, true}},
        {"60 high at the same anchor: above, still from its top", desktop, {600, 100, 80, 20}, {256, 60},
         {{512, 32}, true}},
        {"anchored at the bottom with room above: 8 above, from its bottom", desktop, {600, 740, 80, 40}, {256, 300},
         {{512, 432}, false}},
        {"exactly 12 from the top fits above", desktop, {600, 220, 80, 20}, {256, 200}, {{512, 12}, false}},
        {"more room above but too tall for it: pinned 12 from the top", desktop, {600, 500, 80, 20}, {256, 600},
         {{512, 12}, false}},
        {"anchor on the top edge: below it", desktop, {600, 0, 80, 20}, {256, 200}, {{512, 28}, true}},
        {"below, held 12 above the bottom", {1280, 300}, {600, 40, 80, 20}, {256, 250}, {{512, 38}, true}},
        {"taller than the window less 24, more room above: bottom-aligned", desktop, {600, 780, 80, 20}, {256, 790},
         {{512, 10}, false}},
        {"taller than the window less 24, more room below", desktop, {600, 10, 80, 20}, {256, 780}, {{512, 20}, true}},
        {"taller than the window: at the top edge", desktop, {600, 10, 80, 20}, {256, 900}, {{512, 0}, true}},
        {"anchor at the left edge: 12 from it", desktop, {0, 700, 40, 40}, {256, 200}, {{12, 492}, false}},
        {"anchor at the right edge: 12 from it", desktop, {1240, 700, 40, 40}, {256, 200}, {{1012, 492}, false}},
        {"no room to spare horizontally: centred in the window", {200, 800}, {0, 700, 40, 40}, {176, 200},
         {{12, 492}, false}},
        {"wider than the window: centred", {200, 800}, {150, 700, 40, 40}, {240, 200}, {{-20, 492}, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(placeDropup(c.overlay, c.anchor, c.menu), c.expected) << c.name;
}

TEST(DropupPlacement, AnchorIsTheRectElseTheViewElseAboveTheBottomMiddle)
{
    const QSizeF overlay(1280, 800);
    const QRectF given(10, 20, 30, 40);
    const QRectF view(50, 60, 70, 80);
    EXPECT_EQ(dropupAnchorRect(overlay, given, view), given);
    EXPECT_EQ(dropupAnchorRect(overlay, std::nullopt, view), view);
    const QRectF fallback = dropupAnchorRect(overlay, std::nullopt, std::nullopt);
    EXPECT_EQ(fallback, QRectF(640, 720, 1, 1));
    // With neither anchor the menu opens above that point.
    EXPECT_EQ(placeDropup(overlay, fallback, {256, 100}), (DropupPlacement{{512.5, 612}, false}));
}
