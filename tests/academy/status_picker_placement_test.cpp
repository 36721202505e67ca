#include "views/academy/status_picker_placement.h"

#include <gtest/gtest.h>

using Placement = StatusPickerPlacement;

TEST(StatusPickerPlacement, PlacesTheCardByWindowAndAnchor)
{
    struct PickerPlacementCase {
        const char *name;
        Placement::Window window;
        std::optional<QRectF> anchor;
        Placement::Result expected;
    };
    // left, width, opensDown, top, bottom, maxHeight
    const PickerPlacementCase cases[] = {
        {"dock at the bottom of a desktop window opens upward beside the sidebar",
         {1280, 800}, QRectF(72, 752, 278, 48), {362, 304, false, 0, 12, 776}},
        {"no anchor opens upward near the left", {1280, 800}, std::nullopt, {80, 304, false, 0, 12, 776}},
        {"narrow window: card 276 wide, left edge at most 12", {300, 700}, std::nullopt, {12, 276, false, 0, 12, 676}},
        {"left anchor above the middle opens downward at its top", {1280, 800}, QRectF(0, 100, 72, 48),
         {84, 304, true, 100, 0, 688}},
        {"right-hand anchor at the top of a short window opens downward from the top margin",
         {1000, 500}, QRectF(600, 40, 100, 30), {600, 304, true, 12, 0, 476}},
        {"right-hand anchor low in the window opens upward above it", {1000, 800}, QRectF(600, 700, 100, 30),
         {600, 304, false, 0, 108, 680}},
        {"right-hand anchor near the right edge is pulled in", {1000, 800}, QRectF(900, 100, 90, 30),
         {684, 304, true, 138, 0, 650}},
        {"downward top is kept low enough for the card's reach", {1000, 1200}, QRectF(600, 590, 100, 200),
         {600, 304, true, 698, 0, 490}},
        {"keyboard raises the bottom margin", {1280, 800, 0, 300}, std::nullopt, {80, 304, false, 0, 312, 476}},
        {"safe-area top moves the top margin", {1280, 800, 40}, QRectF(0, 0, 72, 20), {84, 304, true, 52, 0, 736}},
    };
    for (const PickerPlacementCase &c : cases) {
        const Placement::Result r = Placement::place(c.window, c.anchor);
        EXPECT_EQ(r, c.expected) << c.name << ": left " << r.left << " width " << r.width << " down " << r.opensDown
                                 << " top " << r.top << " bottom " << r.bottom << " max " << r.maxHeight;
    }
}

TEST(StatusPickerPlacement, ViewFormTreatsAnEmptyRectangleAsNoAnchor)
{
    Placement placement;
    const QVariantMap none = placement.placement(1280, 800, QRectF());
    EXPECT_EQ(none.value("left").toDouble(), 80);
    EXPECT_FALSE(none.value("opensDown").toBool());
    const QVariantMap dock = placement.placement(1280, 800, QRectF(72, 752, 278, 48));
    EXPECT_EQ(dock.value("left").toDouble(), 362);
}
