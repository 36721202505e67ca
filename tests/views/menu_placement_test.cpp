#include "views/common/menu_placement.h"

#include <gtest/gtest.h>

namespace {
void PrintTo(const MenuPosition &p, std::ostream *os)
{
    *os << "{" << p.left << ", " << p.top << ", " << p.right << ", " << p.bottom << "}";
}
} // namespace

TEST(MenuPlacement, PositionFromOffsetAtEveryEdge)
{
    const QSizeF size(800, 600);
    struct Case {
        QPointF at;
        bool laidOut;
        MenuPosition expected;
    };
    const Case cases[] = {
        // A laid-out overlay: the 1 x 1 square at the point.
        {{0, 0}, true, {0, 0, 799, 599}},
        {{799, 0}, true, {799, 0, 0, 599}},
        {{0, 599}, true, {0, 599, 799, 0}},
        {{799, 599}, true, {799, 599, 0, 0}},
        {{400.5, 300.25}, true, {400.5, 300.25, 398.5, 298.75}},
        // Before layout: the point against the window size.
        {{0, 0}, false, {0, 0, 800, 600}},
        {{800, 600}, false, {800, 600, 0, 0}},
        {{400, 300}, false, {400, 300, 400, 300}},
    };
    for (const Case &c : cases) {
        const std::optional<QSizeF> overlay = c.laidOut ? std::optional<QSizeF>(size) : std::nullopt;
        EXPECT_EQ(menuPositionFromOffset(c.at, overlay, size), c.expected)
            << c.at.x() << "," << c.at.y() << (c.laidOut ? " laid out" : " window");
    }
}

TEST(MenuPlacement, PopupMenuStaysInsideThePaddingAtEveryEdge)
{
    const QSizeF overlay(800, 600);
    const QSizeF menu(212, 150);
    auto at = [&](double x, double y) { return menuPositionFromOffset({x, y}, overlay, overlay); };
    struct Case {
        const char *name;
        MenuPosition position;
        QPointF expected;
    };
    const Case cases[] = {
        {"open space: corner at the point", at(100, 100), {100, 100}},
        {"nearer the right edge: grows to the left", at(790, 100), {579, 100}},
        {"right half, room to the left", at(500, 100), {289, 100}},
        {"top-left corner", at(0, 0), {8, 8}},
        {"top-right corner", at(799, 0), {580, 8}},
        {"bottom-left corner", at(0, 599), {8, 442}},
        {"bottom-right corner", at(799, 599), {580, 442}},
        {"bottom edge", at(300, 560), {300, 442}},
        {"just fits above the bottom padding", at(300, 442), {300, 442}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(placePopupMenu(c.position, overlay, menu), c.expected) << c.name;
}

TEST(MenuPlacement, PopupMenuCentredAnchorFollowsTheTextDirection)
{
    const QSizeF overlay(801, 600);
    const MenuPosition centred{400, 100, 400, 499};
    EXPECT_EQ(placePopupMenu(centred, overlay, {212, 100}), QPointF(400, 100));
    EXPECT_EQ(placePopupMenu(centred, overlay, {212, 100}, std::nullopt, Qt::RightToLeft), QPointF(189, 100));
}

TEST(MenuPlacement, InitialValueLinesItsEntryUpWithTheAnchor)
{
    const QSizeF overlay(800, 600);
    // A 36-high trigger at (40, 200): the entry whose centre is 66 below the menu's top sits on
    // the trigger's middle.
    const MenuPosition trigger = MenuPosition::fromRect(QRectF(40, 200, 36, 36), overlay);
    EXPECT_EQ(placePopupMenu(trigger, overlay, {220, 200}, 66.0), QPointF(40, 152));
    // Pulled up past the top padding, the menu stops at it.
    EXPECT_EQ(placePopupMenu(trigger, overlay, {220, 400}, 300.0), QPointF(40, 8));
}

TEST(MenuPlacement, MenuLargerThanTheOverlayKeepsItsLeadingEdgeInside)
{
    const QSizeF overlay(200, 100);
    EXPECT_EQ(popupMenuMaxSize(overlay), QSizeF(184, 84));
    EXPECT_EQ(popupMenuMaxSize({10, 12}), QSizeF(0, 0));
    EXPECT_EQ(placePopupMenu(menuPositionFromOffset({150, 50}, overlay, overlay), overlay, {184, 84}), QPointF(8, 8));
}

TEST(MenuPlacement, PositionRoundTripsThroughItsQmlForm)
{
    const MenuPosition p{1.5, 2, 3, 4.25};
    EXPECT_EQ(MenuPosition::fromVariant(p.toVariant()), p);
    EXPECT_EQ(MenuPosition::fromVariant(QVariantMap{{QStringLiteral("left"), 5}}), (MenuPosition{5, 0, 0, 0}));
    EXPECT_EQ(MenuPosition::fromRect(QRectF(10, 20, 30, 40), {800, 600}), (MenuPosition{10, 20, 760, 540}));
    EXPECT_EQ((MenuPosition{10, 20, 760, 540}).toRect({800, 600}), QRectF(10, 20, 30, 40));
}
